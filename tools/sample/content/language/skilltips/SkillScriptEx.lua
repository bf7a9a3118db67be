-- The skill tooltips' script. The client hands over the player's values before it asks for a skill's lines:
-- SetValue1 gets the five attributes, the level, the attack ranges, armour, hit rate, evasion, hit points, mana and
-- their regeneration and the critical rate; SetValue2 the block, speed, cool-down, skill points, magic power and
-- resistance, the seven rates, and the grade and level of the tooltip.

local v = {}
local w = {}
local weaponType = 0

function SetWeaponType() weaponType = 0 end
function SetValue1(...) v = {...} end
function SetValue2(...) w = {...} end

local function Skill(id, kind, name, grades, description)
    SkillTooltip.SkillBegin(id)
    SkillTooltip.SkillType(kind)
    SkillTooltip.SkillGradeName(name)
    for _, grade in ipairs(grades) do SkillTooltip.SkillGrade(grade) end
    SkillTooltip.SkillDesc(description)
    SkillTooltip.SkillEnd()
end

local fiveGrades = {"Grade 1", "Grade 2", "Grade 3", "Grade 4", "Grade 5"}

Skill("0x1004", "Ability", "Horsemanship", {"Grade 1", "Grade 2"}, "Your mount runs faster.")
Skill("0x1005", "Ability", "Haggling", {"Grade 1", "Grade 2"}, "Merchants give you better\\prices. Items wait longer for\\room in your pack.")
Skill("0x4001", "Action", "Gestures", fiveGrades, "Laugh, despair, look shy, be\\surprised or roar.")
Skill("0x4002", "Action", "Greeting", fiveGrades, "A gesture among friends.")
Skill("0x4003", "Action", "Celebration", fiveGrades, "A gesture for a good day.")
Skill("0x8101", "Passive", "Sword Mastery", fiveGrades, "Raises the damage of swords.")
Skill("0x8102", "Instance", "Power Strike", {"Grade 1", "Grade 2"}, "One heavy blow.")
Skill("0x8103", "Instance", "Triple Slash", {"Grade 1", "Grade 2", "Grade 3"}, "Three cuts, one after another.")
Skill("0x8105", "Chant", "Battle Cry", fiveGrades, "Heartens your party while it lasts.")
Skill("0x8202", "Instance", "Quick Stab", {"Grade 1", "Grade 2"}, "A thrust that is hard to see\\coming.")
Skill("0x8301", "Cast", "Fire Bolt", fiveGrades, "A bolt of flame.")
Skill("0x8401", "Cast", "Mend", fiveGrades, "Closes a friend's wounds.")
Skill("0x8405", "Cast", "Revive", fiveGrades, "Calls a fallen friend back.")
Skill("0x9E01", "Chant", "Focus", fiveGrades, "Keeps your mind on the fight.")
Skill("0x9E02", "Chant", "Guard", fiveGrades, "Keeps your defence up.")

local function Attack(low, high) return string.format("Attack %d - %d", low or 0, high or 0) end

-- What a use of a skill costs, as the skill table has it: for each grade the base cost, the cost per level and the
-- extra cost; a grade that the table does not list has the costs of the one before it. A cast pays the first grade's
-- base and one level, and twice its grade's extra cost, whatever its level; every other skill pays its grade's base
-- and extra cost and, for each level, the cost per level and the extra cost again.
local costs = {
    [0x8102] = {cast = false, {10, 2, 0}, {22, 3, 0}},
    [0x8103] = {cast = false, {8, 2, 0}, {12, 2, 0}, {16, 2, 0}},
    [0x8202] = {cast = false, {10, 2, 0}, {22, 3, 0}},
    [0x8301] = {cast = true, {12, 3, 0}, {30, 4, 0}},
    [0x8401] = {cast = true, {14, 3, 0}},
    [0x8405] = {cast = true, {60, 5, 0}},
}

local function Mana(id)
    local rows = costs[id]
    local grade, level = w[14] or 0, w[15] or 0
    local row = rows[math.min(grade + 1, #rows)]
    if rows.cast then return rows[1][1] + rows[1][2] + 2 * row[3] end
    return row[1] + row[3] + (row[2] + row[3]) * level
end

local function ManaLine(id) return "Mana " .. Mana(id) .. ".0" end

for grade = 1, 2 do
    _G["SkillToolTipDesc_0x8102_" .. grade] = function(weapon) return Attack(v[7], v[8]) .. "\\1@" .. ManaLine(0x8102) end
end

for grade = 1, 5 do
    _G["SkillToolTipDesc_0x8105_" .. grade] = function(weapon)
        return "2@Party attack +" .. (1.5 * grade + (w[15] or 0) * 0.25) .. "%\\Lasts while your mana holds"
    end
    _G["SkillToolTipDesc_0x9e01_" .. grade] = function(weapon)
        return "1@Hit rate +" .. (v[13] or 0) * 0.05 * grade .. "\\1@Cool-down " .. (w[12] or 100) .. "%"
    end
    _G["SkillToolTipDesc_0x8101_" .. grade] = function(weapon)
        return "0@Sword damage +" .. (2.5 * grade) .. "%"
    end
end

-- Every skill above has its lines for each of its grades.
for grade = 1, 5 do
    _G["SkillToolTipDesc_0x9e02_" .. grade] = function(weapon)
        return "1@Armour +" .. (v[10] or 0) * 0.04 * grade .. "\\1@Cool-down " .. (w[12] or 100) .. "%"
    end
    _G["SkillToolTipDesc_0x8301_" .. grade] = function(weapon)
        return "1@Fire damage " .. (20 + 12 * grade) .. "\\" .. ManaLine(0x8301)
    end
    _G["SkillToolTipDesc_0x8401_" .. grade] = function(weapon)
        return "2@Heals " .. (30 + 15 * grade) .. " hit points\\" .. ManaLine(0x8401)
    end
    _G["SkillToolTipDesc_0x8405_" .. grade] = function(weapon)
        return "2@Brings a friend back\\" .. ManaLine(0x8405)
    end
    _G["SkillToolTipDesc_0x8103_" .. grade] = function(weapon)
        return Attack(v[7], v[8]) .. "\\1@" .. ManaLine(0x8103)
    end
    _G["SkillToolTipDesc_0x8202_" .. grade] = function(weapon)
        return Attack(v[7], v[8]) .. "\\1@" .. ManaLine(0x8202)
    end
    for action = 1, 3 do
        _G["SkillToolTipDesc_0x400" .. action .. "_" .. grade] = function(weapon) return "0@No cool-down" end
    end
end
for grade = 1, 2 do
    _G["SkillToolTipDesc_0x1004_" .. grade] = function(weapon) return "0@Riding speed +" .. (10 * grade) .. "%" end
    _G["SkillToolTipDesc_0x1005_" .. grade] = function(weapon) return "0@Prices " .. (5 * grade) .. "% better" end
end
