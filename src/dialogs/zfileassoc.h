#pragma once
// Association of a chart file extension with the program on a freedesktop desktop. What is bound
// is the extension, a class name (extension + "File"), a description, an icon and the command
// that opens a document with the program. It becomes three per-user files:
//   <data home>/mime/packages/<program>-<class>.xml   a MIME type "application/x-<class>" for
//                                                     "*.<extension>" with the description
//   <data home>/applications/<program>-<class>.desktop the program entry: description, icon and
//                                                     Exec line with the document as "%f"
//   <config home>/mimeapps.list                       the entry made the type's default program
// and the desktop is then told to rebuild its MIME and program caches. The program entry shows
// the icon "<program folder>/<program base name>.svg" (or ".png") when one lies beside the
// program; the MIME type names the desktop's generic document icon. Nothing is ever removed.
//
// A program installed by its package (bin/crossloom beside share/applications/crossloom.desktop
// and share/mime/packages/crossloom.xml of a system data folder) already has its MIME types,
// icons and desktop entry: for it only mimeapps.list is written, naming the package's entry, so
// the user's files never duplicate the package's.
#include <string>
#include <vector>

// The desktop the association is written into. The system one reads the XDG folders and runs the
// cache tools; tests give scratch folders and record the notification.
class ZFileAssocDesktop {
public:
    virtual ~ZFileAssocDesktop() = default;
    // The user's data folder ($XDG_DATA_HOME, else ~/.local/share) and configuration folder
    // ($XDG_CONFIG_HOME, else ~/.config); empty when unknown.
    virtual std::string DataHome() const = 0;
    virtual std::string ConfigHome() const = 0;
    // Full path of the running program.
    virtual std::string ProgramPath() const = 0;
    // The system data folders ($XDG_DATA_DIRS, else /usr/local/share and /usr/share), where a
    // package installs desktop entries and MIME types. None by default.
    virtual std::vector<std::string> SystemDataDirs() const { return {}; }
    // Tells the desktop that MIME types and associations changed below the data folder and waits
    // until that has been handled. `folders` are the changed "mime" and "applications" folders.
    virtual void NotifyAssociationsChanged(const std::vector<std::string>& folders) = 0;
};

// The running system: environment, /proc/self/exe, and update-mime-database and
// update-desktop-database where they are installed.
class ZSystemFileAssocDesktop : public ZFileAssocDesktop {
public:
    std::string DataHome() const override;
    std::string ConfigHome() const override;
    std::string ProgramPath() const override;
    std::vector<std::string> SystemDataDirs() const override;
    void NotifyAssociationsChanged(const std::vector<std::string>& folders) override;
};

// The files one association writes, for tests and for messages.
struct ZFileAssocFiles {
    std::string mimeType;     // "application/x-sthfile"
    std::string mimePackage;  // full path of the MIME package file
    std::string desktopFile;  // full path of the program entry
    std::string desktopId;    // its file name, as mimeapps.list names it
    std::string mimeApps;     // full path of mimeapps.list
};
ZFileAssocFiles FileAssocFiles(const ZFileAssocDesktop& desktop, const std::string& extension,
                               const std::string& programPath);

// The desktop entry id of the package that installed `programPath` ("crossloom.desktop"), when
// a system data folder holds the package's desktop entry and MIME types and the program is that
// folder's ../bin/crossloom; empty for a program that was not installed so (a build tree, a copy).
std::string PackagedDesktopId(const ZFileAssocDesktop& desktop, const std::string& programPath);

// Writes the association of `extension` (without dot, e.g. "sth") with the program; an empty
// program path means the running program. `description` is UTF-8. Answers true only when every
// file was written; on failure the files already written stay and the desktop is not notified.
bool AssociateFileType(const std::string& extension, const std::string& programPath,
                       const std::string& description, ZFileAssocDesktop& desktop);
// The same on the running system.
bool AssociateFileType(const std::string& extension, const std::string& programPath,
                       const std::string& description);

// The Exec value of a desktop entry that starts `programPath` with one document: the path quoted
// and escaped as desktop entries require, then " %f". Empty when the path cannot be written
// there (control characters).
std::string DesktopExecLine(const std::string& programPath);
