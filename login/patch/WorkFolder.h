#pragma once

#include <string>

/// The patcher's own folder inside the install folder. Downloads and files that are not yet whole lie there and nowhere
/// else, so that none of them can take the place of an installed file; no listed file may lie in it. A run empties it
/// first, of what a run that was killed may have left, and removes it at its end.
class CWorkFolder
{
public:
    static constexpr char kName[] = "~Patch";

    explicit CWorkFolder(std::string_view installFolder);
    ~CWorkFolder();
    CWorkFolder(const CWorkFolder&) = delete;
    CWorkFolder& operator=(const CWorkFolder&) = delete;

    /// False when the folder could not be made, or when something that is no folder has its name.
    explicit operator bool() const { return m_ready; }

    /// A path in the folder that nothing has used during this run.
    std::string NewFile();

    /// Whether the path leads into the folder, or to the folder itself, as the system resolves it.
    bool Holds(std::string_view path) const;

private:
    void Empty() const;

    std::string m_path;
    /// `m_path` as the system resolves it.
    std::string m_resolved;
    bool m_ready = false;
    int m_files = 0;
};

/// Where the system puts a file of this path: absolute, with "." steps and what it ignores at the ends of names
/// taken away, in lower case. Empty when the path cannot be resolved.
std::string ResolvedPath(std::string_view path);
