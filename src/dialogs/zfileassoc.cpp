/*
 * Registers a file extension with an XDG desktop so that the program opens it. It derives a MIME
 * type and file paths from the extension and the program's name, writes a shared-mime-info package
 * and a hidden desktop entry under the user's data folder, and sets the type's default in the
 * user's mimeapps.list. When the program is the packaged installation found in a system data
 * folder, only the default is set, naming the packaged entry. ZFileAssocDesktop supplies the
 * folders, the program path and the rescan step; the system version reads XDG variables and /proc.
 * The rescan tools run only after all three files are written.
 */
#include "dialogs/zfileassoc.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "lib/zdurablefile.h"
#include "lib/zstrutil.h"

// Passed to posix_spawnp so the spawned tools inherit the program's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The product's name as program entries show it.
constexpr const char* kProgramName = "Crossloom LE";
// What the package installs (data/desktop, cmake/Install.cmake).
constexpr const char* kPackagedDesktopId = "crossloom.desktop";
constexpr const char* kPackagedMimePackage = "crossloom.xml";
// mimeapps.list larger than this is not a file this code should rewrite.
constexpr std::uintmax_t kMaxMimeAppsBytes = 1 << 20;

// An XDG variable counts only when it holds an absolute path; otherwise HOME plus the default
// suffix is used. The result is empty when HOME is unset or relative, which makes FileAssocFiles
// give up.
std::string EnvFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + underHome;
}

// An extension of letters, digits, "_", "+" and "-" (one leading dot allowed); empty otherwise,
// so that nothing odd reaches file names, globs or MIME type names.
std::string CleanExtension(const std::string& extension) {
    // For example, ".XSt" gives "XSt", while "x.st" and a lone dot both give "".
    std::string e = !extension.empty() && extension[0] == '.' ? extension.substr(1) : extension;
    if (e.empty()) return {};
    for (char c : e) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '+' || c == '-';
        if (!ok) return {};
    }
    return e;
}

// Lower-case letters and digits of the program's base name: the prefix of the files written.
std::string ProgramStem(const std::string& programPath) {
    std::string stem;
    // For example, "/opt/App_X.bin" has stem "App_X", which becomes "app_x"; characters outside
    // the allowed set are dropped, not replaced.
    for (char c : fs::path(programPath).stem().string()) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') stem += c;
    }
    // A base name with none of the allowed characters still yields a usable prefix.
    return stem.empty() ? std::string("crossloom") : stem;
}

// Replaces each character of `from` by the text at the same place of `to`.
std::string Escaped(const std::string& text, std::string_view from, const char* const* to) {
    std::string out;
    for (char c : text) {
        // Each character is looked up by its position in from, so to must have at least as many
        // entries as from has characters.
        const size_t at = from.find(c);
        if (at == std::string_view::npos) {
            out += c;
        } else {
            out += to[at];
        }
    }
    return out;
}

std::string XmlEscaped(const std::string& text) {
    // Each input character is replaced once, in a single pass, so the "&" inside an inserted
    // "&lt;" is never escaped again.
    static const char* const kTo[] = {"&amp;", "&lt;", "&gt;", "&quot;"};
    return Escaped(text, "&<>\"", kTo);
}

// A value of the desktop entry "string" type: line ends, tabs and backslashes escaped.
std::string DesktopString(const std::string& text) {
    // Backslash is doubled so the other escapes stay unambiguous; for example, a tab in the
    // description is written as backslash-t.
    static const char* const kTo[] = {"\\\\", "\\n", "\\r", "\\t"};
    return Escaped(text, "\\\n\r\t", kTo);
}

// Written durably beside the target and renamed into place, so a failed write leaves the old file.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::error_code error;
    // Parent folders are created first because a fresh user data folder may lack mime/packages or
    // applications.
    fs::create_directories(fs::path(path).parent_path(), error);
    if (error) return false;
    return WriteFileDurably(path, bytes.data(), bytes.size());
}

std::string IconBesideProgram(const std::string& programPath) {
    const fs::path program(programPath);
    // The SVG is preferred: for /opt/app/loom the candidates are /opt/app/loom.svg and then
    // /opt/app/loom.png.
    for (const char* ext : {".svg", ".png"}) {
        fs::path icon = program.parent_path() / program.stem();
        icon += ext;
        std::error_code error;
        if (fs::is_regular_file(icon, error)) return icon.string();
    }
    return {};
}

std::string MimePackageText(const std::string& mimeType, const std::string& extension,
                            const std::string& description) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    text += "  <mime-type type=\"" + mimeType + "\">\n";
    // Only the description is escaped; the type and glob come from the cleaned extension, which
    // holds letters, digits, "_", "+" and "-" only.
    text += "    <comment>" + XmlEscaped(description) + "</comment>\n";
    text += "    <generic-icon name=\"x-office-document\"/>\n";
    text += "    <glob pattern=\"*." + extension + "\"/>\n";
    text += "  </mime-type>\n";
    text += "</mime-info>\n";
    return text;
}

std::string DesktopEntryText(const std::string& mimeType, const std::string& programPath,
                             const std::string& description, const std::string& exec) {
    std::string text = "[Desktop Entry]\nType=Application\n";
    text += "Name=" + std::string(kProgramName) + "\n";
    text += "Comment=" + DesktopString(description) + "\n";
    // The exec line arrives already quoted by DesktopExecLine and is not escaped again here.
    text += "Exec=" + exec + "\n";
    const std::string icon = IconBesideProgram(programPath);
    // With no icon beside the program, the entry has no Icon key at all.
    if (!icon.empty()) text += "Icon=" + DesktopString(icon) + "\n";
    text += "MimeType=" + mimeType + ";\n";
    // Hidden from the program menus: the entry exists to open chart files.
    text += "NoDisplay=true\nTerminal=false\n";
    return text;
}

// mimeapps.list with `mimeType` made to open with `desktopId`: the line of that type in
// "[Default Applications]" is replaced or added; every other line stays as it was.
bool MergeMimeApps(const std::string& path, const std::string& mimeType, const std::string& desktopId) {
    std::vector<std::string> lines;
    std::error_code error;
    // A missing file is not an error: the list starts empty and the section is written fresh.
    if (fs::exists(path, error)) {
        // An oversized or unmeasurable file is left untouched and the association fails.
        if (fs::file_size(path, error) > kMaxMimeAppsBytes || error) return false;
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::string line;
        while (std::getline(in, line)) {
            // Carriage returns are dropped, so a CRLF file still matches and is written back with
            // plain line feeds.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    const std::string section = "[Default Applications]";
    const std::string entry = mimeType + "=" + desktopId + ";";
    bool inside = false, done = false;
    size_t insertAt = std::string::npos;
    // insertAt ends up after the last non-blank line of the section, so a new entry follows the
    // existing ones rather than trailing blank lines. The scan stops at the next section header.
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        const std::string trimmed = TrimBlanks(lines[i]);
        if (!trimmed.empty() && trimmed[0] == '[') {
            if (inside) break;
            inside = trimmed == section;
            if (inside) insertAt = i + 1;
            continue;
        }
        if (!inside) continue;
        const size_t eq = trimmed.find('=');
        // Keys are compared after trimming blanks, so a line such as "application/x-abcfile =
        // old.desktop;" is replaced as well.
        if (eq != std::string::npos && TrimBlanks(std::string_view(trimmed).substr(0, eq)) == mimeType) {
            lines[i] = entry;
            done = true;
        } else if (!trimmed.empty()) {
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (insertAt != std::string::npos) {
            lines.insert(lines.begin() + ptrdiff_t(insertAt), entry);
        } else {
            // A blank line separates the new section from the text above it, unless the file
            // already ends in one. A missing or empty file becomes just the header and the entry.
            if (!lines.empty() && !TrimBlanks(lines.back()).empty()) lines.emplace_back();
            lines.push_back(section);
            lines.push_back(entry);
        }
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return WriteWhole(path, text);
}

// Runs a program found on PATH with its arguments and waits for it; output is discarded.
void RunAndWait(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return;
    // All three standard streams go to /dev/null, so the tools neither read input nor print into
    // the program's own output.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks up argv[0] on PATH.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return;  // the tool is not installed: the desktop rescans by itself later
    int status = 0;
    // Retries while a signal interrupts the wait, so the call returns only once the tool has
    // finished.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::string ZSystemFileAssocDesktop::DataHome() const {
    return EnvFolder("XDG_DATA_HOME", "/.local/share");
}

std::string ZSystemFileAssocDesktop::ConfigHome() const {
    return EnvFolder("XDG_CONFIG_HOME", "/.config");
}

std::vector<std::string> ZSystemFileAssocDesktop::SystemDataDirs() const {
    const char* value = std::getenv("XDG_DATA_DIRS");
    // An unset or empty variable means the two default system folders.
    const std::string list = value && *value ? value : "/usr/local/share:/usr/share";
    std::vector<std::string> dirs;
    size_t start = 0;
    // The <= lets the last entry, which has no trailing colon, be read. Empty and relative entries
    // are skipped: "/a::b:/c" gives /a and /c.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start && list[start] == '/') dirs.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return dirs;
}

std::string ZSystemFileAssocDesktop::ProgramPath() const {
    std::error_code error;
    // /proc/self/exe links to the running executable. Any error gives an empty path, which
    // AssociateFileType treats as failure.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

void ZSystemFileAssocDesktop::NotifyAssociationsChanged(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        // The tool is chosen by the folder's last component, so only folders named mime or
        // applications trigger a rescan.
        const std::string name = fs::path(folder).filename().string();
        if (name == "mime") RunAndWait({"update-mime-database", folder});
        if (name == "applications") RunAndWait({"update-desktop-database", folder});
    }
}

std::string DesktopExecLine(const std::string& programPath) {
    // An empty path, or one holding a control character, gives an empty line, which
    // AssociateFileType treats as failure.
    if (programPath.empty()) return {};
    std::string quoted = "\"";
    for (char c : programPath) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return {};
        // Inside the quotes these four take a backslash; the value's own escaping then doubles
        // every backslash, and a percent sign is written twice so it is no field code.
        if (c == '"' || c == '`' || c == '$') {
            // For example, /a$b becomes "/a\\$b" in quotes, and /x%y becomes "/x%%y".
            quoted += "\\\\";
            quoted += c;
        } else if (c == '\\') {
            quoted += "\\\\\\\\";
        } else if (c == '%') {
            quoted += "%%";
        } else {
            quoted += c;
        }
    }
    // The %f field code hands the program one local file path.
    return quoted + "\" %f";
}

ZFileAssocFiles FileAssocFiles(const ZFileAssocDesktop& desktop, const std::string& extension,
                               const std::string& programPath) {
    ZFileAssocFiles files;
    // Every derived name rests on the cleaned extension. An extension with other characters leaves
    // all fields empty, and the association fails.
    const std::string ext = CleanExtension(extension);
    const std::string dataHome = desktop.DataHome();
    const std::string configHome = desktop.ConfigHome();
    if (ext.empty() || dataHome.empty() || configHome.empty()) return files;
    // For extension abc and program /usr/bin/tool this gives type application/x-abcfile, package
    // tool-abcfile.xml under mime/packages, and entry tool-abcfile.desktop under applications.
    const std::string className = FoldCase(ext) + "file";
    const std::string stem = ProgramStem(programPath) + "-" + className;
    files.mimeType = "application/x-" + className;
    files.mimePackage = (fs::path(dataHome) / "mime" / "packages" / (stem + ".xml")).string();
    files.desktopId = stem + ".desktop";
    files.desktopFile = (fs::path(dataHome) / "applications" / files.desktopId).string();
    files.mimeApps = (fs::path(configHome) / "mimeapps.list").string();
    return files;
}

std::string PackagedDesktopId(const ZFileAssocDesktop& desktop, const std::string& programPath) {
    std::error_code error;
    // Paths are made canonical so that symlinks or ".." parts do not hide a match.
    const fs::path program = fs::weakly_canonical(programPath, error);
    if (error || program.empty()) return {};
    for (const std::string& dir : desktop.SystemDataDirs()) {
        const fs::path data = fs::weakly_canonical(dir, error);
        if (error) continue;
        // Both packaged files must sit in the same data folder before the program is compared at
        // all.
        const bool installed = fs::is_regular_file(data / "applications" / kPackagedDesktopId, error) &&
                               fs::is_regular_file(data / "mime" / "packages" / kPackagedMimePackage, error);
        if (!installed) continue;
        // The packaged program is looked for in the bin folder beside that data folder; for
        // example, /usr/share is checked against /usr/bin.
        const fs::path packaged = fs::weakly_canonical(data.parent_path() / "bin" / "crossloom", error);
        if (!error && packaged == program) return kPackagedDesktopId;
    }
    return {};
}

bool AssociateFileType(const std::string& extension, const std::string& programPath,
                       const std::string& description, ZFileAssocDesktop& desktop) {
    std::string program = programPath.empty() ? desktop.ProgramPath() : programPath;
    if (program.empty()) return false;
    std::error_code error;
    // Made absolute so the Exec line and the icon lookup do not depend on the working folder when
    // the desktop later runs the program.
    const fs::path absolute = fs::absolute(program, error);
    if (error) return false;
    program = absolute.string();
    const std::string exec = DesktopExecLine(program);
    const ZFileAssocFiles files = FileAssocFiles(desktop, extension, program);
    if (exec.empty() || files.mimeType.empty()) return false;

    // The package brought the type, the icons and the entry: only the user's default is set.
    if (const std::string packaged = PackagedDesktopId(desktop, program); !packaged.empty())
        return MergeMimeApps(files.mimeApps, files.mimeType, packaged);

    // The extension names the type, the type names its description and the program opens it.
    if (!WriteWhole(files.mimePackage,
                    MimePackageText(files.mimeType, CleanExtension(extension), description)))
        return false;
    // The desktop entry is written after the MIME package and the default is set last. A failure
    // therefore stops before mimeapps.list names an entry that was never written.
    if (!WriteWhole(files.desktopFile, DesktopEntryText(files.mimeType, program, description, exec)))
        return false;
    if (!MergeMimeApps(files.mimeApps, files.mimeType, files.desktopId)) return false;

    const fs::path dataHome(desktop.DataHome());
    // The rescan covers only the user's folders, after every file is in place; the packaged branch
    // above never rescans.
    desktop.NotifyAssociationsChanged({(dataHome / "mime").string(), (dataHome / "applications").string()});
    return true;
}

bool AssociateFileType(const std::string& extension, const std::string& programPath,
                       const std::string& description) {
    ZSystemFileAssocDesktop desktop;
    // Uses the real environment; callers that need other folders or no rescan pass their own
    // ZFileAssocDesktop to the four-argument form.
    return AssociateFileType(extension, programPath, description, desktop);
}
