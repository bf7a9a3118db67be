#pragma once

// The application: start-up, the frame loop, the window procedure and shutdown.

#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/gui/image/GUIImageList.h"
#include "common/base/Clock.h"
#include "common/platform/InitValue.h"
#include "common/platform/RenderOption.h"
#include "common/platform/Win32.h"

#include <cstdint>
#include <future>
#include <memory>
#include <string>

class CCharacterControl;
class CGameData;
class CLoadingScreen;
class CNetworkData;
class CSceneMgr;
class CSkillTooltipScript;
class CSocialRequestState;

/// The display values of the client key; each has its default until read.
struct DisplaySettings
{
    int32_t width = 800;
    int32_t height = 600;
    int32_t depth = 16;
    int32_t refresh = 60;
    int32_t windowMode = 0; ///< 0 full screen.
    int32_t language = 0;   ///< 0 to 6; any other value means 0.
    int32_t mlSupport = 1;

    /// The value of `language` for Japanese.
    static constexpr int32_t kJapanese = 2;

    bool IsWindowed() const { return windowMode != 0; }
};

/// What the launcher passed: "address group tail".
struct LaunchArguments
{
    std::string serverAddress;
    int32_t serverGroup = 0;
};

/// The names of the server groups 0 to 3 ("Emberfall" to "Greywatch") stand in the texts from this one on.
constexpr int kFirstServerGroupText = 2228;
/// "Server": the name of any other group.
constexpr int kOtherServerGroupText = 2232;
/// The text of a server group's name, as the screenshots' files and the ranking window show it.
constexpr int ServerGroupNameText(int32_t group)
{
    return group >= 0 && group <= 3 ? kFirstServerGroupText + group : kOtherServerGroupText;
}

/// Where start-up looks for the files that lie beside the program, and what it insists on. The program takes the
/// defaults; a test points them at the sample install.
struct StartOptions
{
    /// The folder of "Language\" and "KEYMSG.txt", with its final backslash. Empty: the running program's folder.
    std::string programFolder;
    /// Empty: the process's own command line.
    std::string commandLine;
};

/// Why start-up stopped. Each failure has its own exit code, so that a script can tell them apart.
enum class StartFailure : int
{
    None = 0,
    NoLauncher = 2,
    LanguageScript = 3,
    CoreObjects = 4,
    WindowClass = 5,
    DataFolder = 6,
    DisplayRecords = 7,
    Device = 8,
    Scenes = 9,
};

/// The one application object. It owns the program-wide objects and installs each where the rest of the client finds
/// it (GetGameData, GetNetworkData, GetSceneMgr, ...). Main thread only.
class CClientApp
{
public:
    /// Started when the skill table failed to load; then the exit timer.
    static constexpr UINT_PTR kSkillTableTimer = 254;
    static constexpr UINT kSkillTableDelay = 30000;
    static constexpr UINT_PTR kExitTimer = 84;
    static constexpr UINT kExitDelay = 2000;
    /// Closing the window in the world starts the leave countdown instead.
    static constexpr int32_t kQuitCountdown = 15000;

    explicit CClientApp(StartOptions options = {});
    /// Cleans up whatever is left.
    ~CClientApp();
    CClientApp(const CClientApp&) = delete;
    CClientApp& operator=(const CClientApp&) = delete;

    /// The whole program: start-up, the message loop and the exit code of WM_QUIT. A failed start-up gives its
    /// `StartFailure`.
    int Run(HINSTANCE instance);

    /// Steps 1 to 6 of the run: the launcher test to the scenes. `StartFailure::None` when the loop may begin; after
    /// any other result everything has been cleaned up.
    StartFailure Start(HINSTANCE instance);
    /// Handles every waiting message, but for the keys typed after a click that the frames have not yet read, which
    /// wait for up to two frames. False once WM_QUIT has come, with its exit code.
    bool PumpMessages(int& exitCode);
    /// One idle pass of the loop: the pause, the update step and the render step.
    void Frame();

    // The steps of start-up, in their order.

    /// With a "Login" window, the whole command line; without, what follows the program's path. Tells the launcher
    /// to close.
    void ParseCommandLine(HWND loginWindow);
    void LoadDisplaySettings();
    bool LoadLanguage();
    bool Init(HINSTANCE instance, int width, int height);
    /// 0, or E_FAIL.
    HRESULT CreateScenes();
    /// The 3D world's machinery with its start zone, and the world's target marks, made as the first world is
    /// loaded: the login shows none of it. Does nothing once the layer exists or before the device does.
    void CreateSceneLayer();

    // The frame.

    void Update();
    void Render();
    void RenderScene();
    void DrawFrameRate();

    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// Safe after a partial start-up and when called twice: it restores only what was changed and clears what it
    /// frees.
    void Cleanup();

    /// Saves the desktop mode, then switches to the configured one.
    void SetDisplayMode();
    /// On Print Screen: a JPEG, or with Shift a BMP, in "ScreenShots" under the data folder.
    void SaveScreenshot();
    void SaveScreenshot(bool bitmap);
    /// Calls ShowCursor until the system's counter agrees.
    void ShowSystemCursor(bool visible);

    // What the rest of the client reads.

    HWND GetWindow() const { return m_window; }
    HINSTANCE GetInstance() const { return m_instance; }
    /// Without a final backslash; every data path is formed from it.
    const std::string& GetDataFolder() const { return m_dataFolder; }
    const DisplaySettings& GetDisplay() const { return m_display; }
    const LaunchArguments& GetLaunchArguments() const { return m_launch; }
    const CInitValue& GetInitValue() const { return m_initValue; }
    const RenderOption& GetRenderOption() const { return m_renderOption; }
    int32_t GetClientVersion() const { return m_clientVersion; }
    void SetClientVersion(int32_t version) { m_clientVersion = version; }
    uint32_t GetAuthenticationValue() const { return m_authenticationValue; }
    uint16_t GetLoginFlags() const { return m_loginFlags; }
    void SetLoginFlags(uint16_t flags) { m_loginFlags = flags; }
    bool GetDebugFlag() const { return m_debugFlag; }
    void ToggleDebugFlag() { m_debugFlag = !m_debugFlag; }
    bool UsesJoystick() const { return m_useJoystick != 0; }
    IDirect3DDevice8* GetDevice() const { return m_device; }
    BaseGraphicsLayer& GetGraphics() { return m_graphics; }
    CLoadingScreen* GetLoadingScreen() const { return m_loadingScreen.get(); }
    /// The screenshot counters: the number the next shot of each kind gets.
    int GetNextBmpNumber() const { return m_bmpCounter; }
    int GetNextJpegNumber() const { return m_jpegCounter; }

    /// The screenshot's file name for this moment (UTC) and shot kind, with every character that a file name cannot
    /// hold replaced by '_'.
    std::string FormScreenshotName(const DateTime& utc, bool bitmap) const;

private:
    static LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void LoadGameTables();
    void HandleScreenKeys(bool& stop);
    bool HandleAnswers();
    void UpdateQuests();
    void UpdateHealthRatio();
    /// Whether the key message belongs to a press of Return that a message box answers or has answered: the box reads
    /// the key in its frame, and nothing else may act on it as well, nor on its repeats.
    bool IsReturnForBox(UINT message, WPARAM wParam, LPARAM lParam);
    void SetCursorForState(int state);
    int WorkOutCursorState() const;
    void ReadLoginName();

    StartOptions m_options;
    HINSTANCE m_instance = nullptr;
    HWND m_window = nullptr;
    bool m_classRegistered = false;
    bool m_displayChanged = false;
    /// The Return held now is a box's.
    bool m_returnForBox = false;
    /// The pumps in a row that left the keys waiting behind a click.
    int m_keyWaits = 0;
    DEVMODEA m_savedMode{};
    std::string m_dataFolder;
    CInitValue m_initValue;
    RenderOption m_renderOption;
    BaseGraphicsLayer m_graphics;
    bool m_graphicsCreated = false;
    std::unique_ptr<CGameData> m_gameData;
    std::unique_ptr<CCharacterControl> m_characterControl;
    std::unique_ptr<CNetworkData> m_networkData;
    std::unique_ptr<CSocialRequestState> m_socialState;
    std::unique_ptr<CSkillTooltipScript> m_skillTooltips;
    bool m_warTablesMade = false;
    std::unique_ptr<CSceneMgr> m_sceneMgr;
    std::unique_ptr<CLoadingScreen> m_loadingScreen;
    DisplaySettings m_display;
    LaunchArguments m_launch;
    uint32_t m_authenticationValue = 0;
    int32_t m_clientVersion = 0;
    uint16_t m_loginFlags = 0;
    bool m_debugFlag = false;
    int32_t m_useJoystick = 0;
    IDirect3DDevice8* m_device = nullptr;
    bool m_soundStarted = false;
    bool m_guiStarted = false;
    /// The interface sheets, read from the data folder while the devices are detected.
    std::future<InterfaceSheets> m_interfaceSheets;
    /// The effect scripts that the scene layer preloads, read at the same time.
    std::future<EsfFiles> m_effectScripts;
    StartFailure m_startFailure = StartFailure::None;
    /// The area quest whose missing room was last told; 0 once the player is outside every such area.
    uint16_t m_roomNoticeQuest = 0;
    int m_bmpCounter = 1;
    int m_jpegCounter = 1;
    uint32_t m_frameCount = 0;
    double m_frameRateTime = 0;
    char m_frameRateText[32] = "";
};

/// The running application; one must be installed.
CClientApp& GetClientApp();
/// Null while none is installed.
CClientApp* FindClientApp();

/// The main window, or null before it exists and after it is gone.
HWND GetMainWindow();

/// The window of the launcher that started the client: "Login", else "launcher". Null without either.
HWND FindLauncherWindow(bool* isLoginWindow = nullptr);

/// Reads "address group" from the command line; without the launcher's own window, after the program's path (the
/// quoted one, or the first word). The address is cut at 255 bytes.
LaunchArguments ParseLaunchArguments(const std::string& commandLine, bool fromLoginWindow);

/// "ENG" for any number outside 0 to 6.
const char* LanguageFolderCode(int32_t language);
/// Whether the running client shows its texts in Japanese; false without a client.
bool IsJapaneseDisplay();

/// The number in "VersionInfo.dat" under the data folder; 0 when the file is missing or holds none.
int32_t LoadClientVersion(const std::string& dataFolder);

/// The timestamp of start-up (timeGetTime).
uint32_t GetStartTime();
