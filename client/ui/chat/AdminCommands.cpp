/*
 * Turns a split chat line into an AdminPlan without sending anything or touching the client.
 * PlanAdminCommand maps the user level to the first set it may use, finds the command's row in
 * kRows, presets the plan from that row and lets the row's build function fill in the rest. The
 * builders read through CArguments, which remembers a missing or overlong argument, so they need
 * not test each one; the planner turns that memory into a refusal at the end. A new command needs
 * a row, and a new builder only when no existing argument pattern fits.
 */
#include "client/ui/chat/AdminCommands.h"

#include "client/net/protocol/WireTypes.h"
#include "client/net/protocol/ZonePackets.h"

#include <array>

namespace
{
/// A character name without its terminator.
constexpr size_t kNameLimit = kCharacterNameSize - 1;
// Added to the height typed for the moves and warps, in the request's units: 5 goes out as 5.2.
constexpr float kLiftAboveGround = 0.2f;

/// The sets, in the order of the chain that the user levels enter.
enum class AdminSet
{
    // The values must keep this order: PlanAdminCommand compares them with <, so a level reaches
    // the set it enters and those declared after it.
    A, ///< Level 4.
    B, ///< Levels 3 and 4.
    C, ///< Levels 2, 3 and 4.
};

/// Reads a command's arguments in order; any that is missing or too long refuses the command.
class CArguments
{
public:
    explicit CArguments(const std::vector<std::string_view>& arguments) : m_arguments(arguments) {}

    // Asked once, after the builder has run. A builder may read on after a failed argument,
    // because the readers then return an empty or zero value.
    bool Ok() const { return m_ok; }
    bool Has(size_t index) const { return index < m_arguments.size(); }

    // The length is counted in bytes, so a name in a multi-byte encoding reaches the limit with
    // fewer characters.
    std::string Name(size_t index)
    {
        if (!Has(index) || m_arguments[index].size() > kNameLimit)
        {
            m_ok = false;
            return {};
        }
        return std::string(m_arguments[index]);
    }
    // Only a missing argument refuses the command. Text that starts with no number counts as 0 and
    // whatever follows the digits is dropped: "abc" gives 0 and "12abc" gives 12.
    int64_t Number(size_t index)
    {
        if (!Has(index))
        {
            m_ok = false;
            return 0;
        }
        return ParseDecimal(m_arguments[index]).value_or(0);
    }
    // As with Number, an argument that is there but cannot be read counts as 0 and does not
    // refuse.
    float Coordinate(size_t index)
    {
        if (!Has(index))
        {
            m_ok = false;
            return 0;
        }
        return static_cast<float>(ParseCoordinate(m_arguments[index]).value_or(0.0));
    }
    // ParseHexId takes at most four digits from the token, so the narrowing to 16 bits loses
    // nothing: "0x1F" gives 31.
    uint16_t Hex(size_t index)
    {
        if (!Has(index))
        {
            m_ok = false;
            return 0;
        }
        return static_cast<uint16_t>(ParseHexId(m_arguments[index]));
    }

private:
    // A reference, so the list has to outlive the reader, as the line does in PlanAdminCommand.
    // The views in it borrow from the chat text, which is why Name returns a copy.
    const std::vector<std::string_view>& m_arguments;
    // Goes to false and never back, so one bad argument is enough however many good ones follow.
    bool m_ok = true;
};

/// Fills the plan from the arguments; the plan comes with the row's sub-code, action and the own name.
using Build = void (*)(CArguments& in, AdminPlan& plan);

// One command: who reaches it, its token with an optional alias, and how its plan is made. The
// sub-code is put into the request before build runs, so a builder may replace it, as ZoneMove
// does.
struct AdminRow
{
    AdminSet set;
    std::array<std::string_view, 2> names;
    AdminCommand command;
    AdminAction action;
    Build build;
};

// Reads no argument, so whatever is typed after the command is ignored and the plan keeps the own
// name.
void Nothing(CArguments&, AdminPlan&) {}

void NameOnly(CArguments& in, AdminPlan& plan)
{
    plan.name = in.Name(0);
}

void NameAmount(CArguments& in, AdminPlan& plan)
{
    plan.name = in.Name(0);
    plan.request.amount = static_cast<uint32_t>(in.Number(1));
}

// The subject is 16 bits wide and takes the low bits of the number.
void NameValue(CArguments& in, AdminPlan& plan)
{
    plan.name = in.Name(0);
    plan.request.subject = static_cast<uint16_t>(in.Number(1));
}

void NameValueAmount(CArguments& in, AdminPlan& plan)
{
    plan.name = in.Name(0);
    plan.request.subject = static_cast<uint16_t>(in.Number(1));
    plan.request.amount = static_cast<uint32_t>(in.Number(2));
}

// Unlike NameValue this reads the second argument as hexadecimal: "0x10" is 16 here, where a
// decimal reading would stop at the x and give 0.
void NameHexValue(CArguments& in, AdminPlan& plan)
{
    plan.name = in.Name(0);
    plan.request.subject = in.Hex(1);
}

// Leaves plan.name alone, so the request carries the own name that PlanAdminCommand put there. The
// same holds for the other builders whose names begin with Own.
void OwnValue(CArguments& in, AdminPlan& plan)
{
    plan.request.subject = static_cast<uint16_t>(in.Number(0));
}

void OwnValueAmount(CArguments& in, AdminPlan& plan)
{
    plan.request.subject = static_cast<uint16_t>(in.Number(0));
    plan.request.amount = static_cast<uint32_t>(in.Number(1));
}

// The two numbers after the id travel as x and y of the position; both have to be typed or the
// command is refused.
void OwnSkill(CArguments& in, AdminPlan& plan)
{
    plan.request.subject = in.Hex(0);
    plan.request.position = {in.Coordinate(1), in.Coordinate(2), 0.0f};
}

void OwnAbility(CArguments& in, AdminPlan& plan)
{
    plan.request.subject = in.Hex(0);
    plan.request.position = {in.Coordinate(1), 0.0f, 0.0f};
}

// plan.number keeps the value for the monster log, while the request carries its low 16 bits as
// the subject.
void CreateMob(CArguments& in, AdminPlan& plan)
{
    plan.number = in.Number(0);
    plan.request.subject = static_cast<uint16_t>(plan.number);
    plan.request.position = {in.Coordinate(1), in.Coordinate(2), in.Coordinate(3)};
}

void CreateItem(CArguments& in, AdminPlan& plan)
{
    plan.name = in.Name(0);
    plan.request.amount = static_cast<uint32_t>(in.Number(1));
    plan.request.subject = static_cast<uint16_t>(in.Number(2));
    // Has() is asked first because Number would refuse the command for a missing argument; this
    // one is optional and counts as 0 when left out.
    plan.request.firstExtra = in.Has(3) ? static_cast<uint32_t>(in.Number(3)) : 0;
}

// The zone and channel bytes carry the command's two numbers here, each cut to 8 bits.
void EliteBonus(CArguments& in, AdminPlan& plan)
{
    plan.request.zone = static_cast<uint8_t>(in.Number(0));
    plan.request.channel = static_cast<uint8_t>(in.Number(1));
}

void RealmPoint(CArguments& in, AdminPlan& plan)
{
    NameAmount(in, plan);
    // Amounts from 0 to 5 pass. The amount is unsigned, so a typed -1 has become 4294967295 and is
    // refused by the same test.
    if (plan.request.amount > 5)
        plan.refused = true;
}

void AddSpell(CArguments& in, AdminPlan& plan)
{
    plan.name = in.Name(0);
    plan.request.amount = static_cast<uint32_t>(in.Number(1));
    plan.request.firstExtra = static_cast<uint32_t>(in.Number(2));
    plan.request.secondExtra = static_cast<uint32_t>(static_cast<uint64_t>(in.Number(3)));
}

/// "/move" and "/moveparty": zone 100 takes the sub-code of the moves within a zone.
template <AdminCommand kOtherZone, AdminCommand kSameServer>
void ZoneMove(CArguments& in, AdminPlan& plan)
{
    plan.name = in.Name(0);
    const int64_t zone = in.Number(1);
    // Replaces the row's sub-code. "/move Bob 100 10 5 20" goes out as MoveIt to 10, 5.2, 20,
    // while the same line with zone 3 stays a Move.
    plan.request.command = zone == 100 ? kSameServer : kOtherZone;
    plan.request.zone = static_cast<uint8_t>(zone);
    plan.request.channel = kAnyChannel;
    plan.request.position = {in.Coordinate(2), static_cast<float>(in.Coordinate(3) + double{kLiftAboveGround}),
                             in.Coordinate(4)};
}

// No zone is read, so the request's zone and channel keep their initial values.
void Warp(CArguments& in, AdminPlan& plan)
{
    plan.name = in.Name(0);
    plan.request.position = {in.Coordinate(1), static_cast<float>(in.Coordinate(2) + double{kLiftAboveGround}),
                             in.Coordinate(3)};
}

// Takes only the name; the destination is fixed and gets no lift. The row gives it the sub-code of
// "/move", so it travels as a move to another zone.
void Prison(CArguments& in, AdminPlan& plan)
{
    plan.name = in.Name(0);
    plan.request.zone = 14;
    plan.request.channel = kAnyChannel;
    plan.request.position = {3127.0f, 1136.0f, 3212.0f};
}

// Fills the client-side fields and not the request, which this command does not send. The height
// is not typed and is set to 100.
void Zone(CArguments& in, AdminPlan& plan)
{
    plan.number = in.Number(0);
    plan.point = {in.Coordinate(1), 100.0f, in.Coordinate(2)};
}

// The height is left at 0 and the request without a position; GotoPlan supplies both when the plan
// is carried out, because the ground has to be looked up in the terrain.
void Goto(CArguments& in, AdminPlan& plan)
{
    plan.point = {in.Coordinate(0), 0.0f, in.Coordinate(1)};
}

void CameraSpeed(CArguments& in, AdminPlan& plan)
{
    plan.number = in.Number(0);
}

// Has() is asked before Number, which would turn a missing hour into a refusal with its text.
void SetWeather(CArguments& in, AdminPlan& plan)
{
    // Without an hour the command does nothing, and says nothing.
    if (!in.Has(0))
        plan.ignored = true;
    else
        plan.number = in.Number(0);
}

using C = AdminCommand;
using A = AdminAction;
using S = AdminSet;

// For the rows whose action never sends the administrator request.
constexpr C kNone = C{0};

// Searched from the top, and the first row that matches within the level's sets wins. Names must
// be lower case in their ASCII letters, because SplitCommandLine lowers the typed token and a
// capital here would never match. The set alone decides who reaches a command, so moving a row to
// another set changes its users.
const AdminRow kRows[] = {
    {S::A, {"/givegold"}, C::GiveGold, A::Send, NameAmount},
    {S::A, {"/showinfo"}, kNone, A::ShowInfo, Nothing},
    {S::A, {"/fps"}, kNone, A::Fps, Nothing},
    {S::A, {"/levelup"}, C::LevelUp, A::Send, NameAmount},
    {S::A, {"/leveldown"}, C::LevelDown, A::Send, NameAmount},
    {S::A, {"/giveexp"}, C::GiveExp, A::Send, NameAmount},
    {S::A, {"/kick"}, C::Kick, A::Send, NameOnly},
    {S::A, {"/createmob"}, C::CreateMob, A::CreateMob, CreateMob},
    {S::A, {"/dropitem"}, C::DropItem, A::Send, NameValueAmount},
    {S::A, {"/createitem"}, C::CreateItem, A::Send, CreateItem},
    {S::A, {"/setfame"}, C::SetFame, A::Send, NameAmount},
    {S::A, {"/setmileage"}, C::SetMileage, A::Send, NameAmount},
    {S::A, {"/resstatue", "/statueinit"}, C::StatueInit, A::Send, Nothing},
    {S::A, {"/resmen", "/respawnall"}, C::RespawnAll, A::Send, Nothing},
    {S::A, {"/elitebonus"}, C::EliteBonus, A::Send, EliteBonus},
    {S::A, {"/addtempinven"}, C::AddTempInven, A::Send, NameValueAmount},
    {S::A, {"/relogin"}, kNone, A::Relogin, Nothing},
    {S::A, {"/realmpoint"}, C::RealmPoint, A::Send, RealmPoint},
    {S::A, {"/apo"}, C::Apo, A::Send, Nothing},
    {S::A, {"/class"}, C::Class, A::Send, NameValue},
    {S::A, {"/learnskill"}, C::LearnSkill, A::Send, OwnSkill},
    {S::A, {"/eraseskill"}, C::EraseSkill, A::Send, OwnSkill},
    {S::A, {"/learnability"}, C::LearnAbility, A::Send, OwnAbility},
    {S::A, {"/eraseability"}, C::EraseAbility, A::Send, OwnAbility},
    {S::A, {"/getquest"}, C::GetQuest, A::Send, NameHexValue},
    {S::A, {"/addquest"}, C::AddQuest, A::Send, NameHexValue},
    {S::A, {"/deletequest"}, C::DeleteQuest, A::Send, NameHexValue},
    {S::A, {"/addspell"}, C::AddSpell, A::Send, AddSpell},
    {S::A, {"/respawn", "/리스폰"}, C::Respawn, A::Send, NameOnly},
    {S::A, {"/duelinit", "/듀얼해제"}, C::DuelInit, A::Send, NameOnly},
    {S::A, {"/finish"}, C::Finish, A::Send, OwnValue},
    {S::A, {"/draw"}, C::Draw, A::Send, OwnValue},
    {S::A, {"/ignoregame"}, C::IgnoreGame, A::Send, OwnValue},
    {S::A, {"/max"}, C::Max, A::Send, OwnValueAmount},
    {S::A, {"/score"}, C::Score, A::Send, OwnValueAmount},
    {S::A, {"/time"}, C::Time, A::Send, OwnValueAmount},
    {S::A, {"/rest"}, C::Rest, A::Send, OwnValueAmount},

    {S::B, {"/deletespell"}, C::DeleteSpell, A::Send, NameValue},
    {S::B, {"/stop"}, C::Stop, A::Send, NameOnly},
    {S::B, {"/stopoff"}, C::StopOff, A::Send, NameOnly},
    {S::B, {"/#moviemode!", "/무비모드"}, kNone, A::MovieMode, Nothing},
    {S::B, {"/#gamemode!", "/게임모드"}, kNone, A::GameMode, Nothing},
    {S::B, {"/move", "/존이동"}, C::Move, A::Send, ZoneMove<C::Move, C::MoveIt>},
    {S::B, {"/moveparty", "/존이동파티"}, C::MoveParty, A::Send, ZoneMove<C::MoveParty, C::MoveItParty>},
    {S::B, {"/moveit", "/워프"}, C::MoveIt, A::Send, Warp},
    {S::B, {"/moveitparty", "/워프파티"}, C::MoveItParty, A::Send, Warp},
    {S::B, {"/prison"}, C::Move, A::Send, Prison},

    {S::C, {"/pos", "/좌표"}, kNone, A::Position, Nothing},
    {S::C, {"/gmform"}, C::GmForm, A::GmForm, Nothing},
    {S::C, {"/pcform"}, C::PcForm, A::PcForm, Nothing},
    {S::C, {"/zone"}, kNone, A::Zone, Zone},
    {S::C, {"/goto", "/이동"}, C::MoveIt, A::Goto, Goto},
    {S::C, {"/god"}, C::God, A::Send, Nothing},
    {S::C, {"/human"}, C::Human, A::Send, Nothing},
    {S::C, {"/logout"}, C::Logout, A::Send, NameOnly},
    {S::C, {"/nochat"}, C::NoChat, A::Send, NameAmount},
    {S::C, {"/yeschat"}, C::YesChat, A::Send, NameOnly},
    {S::C, {"/relation"}, C::Relation, A::Relation, NameOnly},
    {S::C, {"/trace", "/추적"}, C::Trace, A::Send, NameOnly},
    {S::C, {"/hide"}, C::Hide, A::Send, Nothing},
    {S::C, {"/show"}, C::Show, A::Send, Nothing},
    {S::C, {"/neo"}, C::Neo, A::Send, Nothing},
    {S::C, {"/smith"}, C::Smith, A::Send, Nothing},
    {S::C, {"/camspeed"}, kNone, A::CameraSpeed, CameraSpeed},
    {S::C, {"/peacemode"}, C::PeaceMode, A::Send, NameOnly},
    {S::C, {"/battlemode"}, C::BattleMode, A::Send, NameOnly},
    {S::C, {"/adminlevel"}, kNone, A::AdminLevel, Nothing},
    {S::C, {"/setweather"}, kNone, A::SetWeather, SetWeather},
};

// Levels other than 2, 3 and 4 reach no set, higher ones included.
std::optional<AdminSet> FirstSetOf(int userLevel)
{
    switch (userLevel)
    {
    case 4:
        return AdminSet::A;
    case 3:
        return AdminSet::B;
    case 2:
        return AdminSet::C;
    default:
        return std::nullopt;
    }
}
} // namespace

// An empty result differs from a refused plan: "/kick Bob" at level 2 gives nothing, since its row
// is in set A, while "/kick" alone at level 4 gives a plan with refused set because the name is
// missing.
std::optional<AdminPlan> PlanAdminCommand(int userLevel, const ChatCommandLine& line, std::string_view ownName)
{
    const std::optional<AdminSet> first = FirstSetOf(userLevel);
    if (!first)
        return std::nullopt;
    for (const AdminRow& row : kRows)
    {
        if (row.set < *first || (row.names[0] != line.token && row.names[1] != line.token))
            continue;
        // The own name is the default; builders that read a name overwrite it.
        AdminPlan plan{.action = row.action, .name = std::string(ownName)};
        plan.request.command = row.command;
        CArguments in(line.arguments);
        row.build(in, plan);
        // The flag is combined and not overwritten, so that a refusal set by the builder itself,
        // as in RealmPoint, survives when all arguments were present.
        plan.refused = plan.refused || !in.Ok();
        return plan;
    }
    return std::nullopt;
}
