#pragma once

// The one seam through which the program asks the user something in a modal system dialog.
// The program runs on real Qt dialogs; tests install scripted answers with ScopedSystemDialogs.

#include <QString>
#include <QUrl>

class QWidget;

namespace tolva {

// What a save dialog gave: the path (empty text on cancel) and which of the filter's pairs was
// selected when the user confirmed, 0 for the first: the file type chosen.
struct SaveChoice {
    QString path;
    int filterIndex = 0;
};

// What the title prompt asks: the page's title, its description and its icon. The command fills
// it in with what the page has now; the prompt gives back what the user left in it.
struct PageDetails {
    enum class Icon { Keep, Remove, FromFile };
    QString title;
    QString description;
    bool hasIcon = false;   // the page has an icon now
    QString iconFilter;     // the picture chooser's filter and first folder
    QString iconFolder;
    Icon icon = Icon::Keep; // what the user did with the icon
    QString iconFile;       // the picture chosen, with Icon::FromFile
};

class SystemDialogs {
public:
    virtual ~SystemDialogs() = default;

    // filter: description, NUL, patterns (pairs may repeat; the first is selected).
    virtual SaveChoice saveFileName(QWidget *owner, const QString &filter, const QString &initialDir) = 0;
    virtual QString openFileName(QWidget *owner, const QString &filter, const QString &initialDir,
                                 const QString &defaultExtension) = 0;
    // color: the start colour in, the chosen colour out (a colour value). False on cancel.
    virtual bool chooseColor(QWidget *owner, int &color) = 0;
    // The text on OK (edited or not; never a null text), a null text on cancel: commands where
    // OK with nothing typed means something tell the two apart with isNull().
    virtual QString promptText(QWidget *owner, const QString &message, const QString &title,
                               const QString &defaultText) = 0;
    // The title prompt; false on cancel. Dialogs that have no prompt of their own ask for the
    // title alone through promptText, the rest unchanged.
    virtual bool promptPageDetails(QWidget *owner, PageDetails &details);
    // Tells the user that something failed; returns when the user has read it.
    virtual void showError(QWidget *owner, const QString &message) = 0;
    // Opens the address in the desktop's default browser or mail program (xdg-open on Linux);
    // false when none could be started.
    virtual bool openInBrowser(const QUrl &url) = 0;
    // Asks a question with はい (the default) and いいえ; true for はい.
    virtual bool askYesNo(QWidget *owner, const QString &message) = 0;
};

// The title prompt's message and caption.
QString pageTitleMessage();
QString pageTitleCaption();

// The dialogs in force: the installed ones, else the real Qt dialogs.
SystemDialogs &systemDialogs();

// Opens the address in the browser; when no browser can be started, tells the user so.
bool openInBrowserOrTell(QWidget *owner, const QUrl &url);

// Installs dialogs for the lifetime of this object (tests).
class ScopedSystemDialogs {
public:
    explicit ScopedSystemDialogs(SystemDialogs *dialogs);
    ~ScopedSystemDialogs();
    ScopedSystemDialogs(const ScopedSystemDialogs &) = delete;
    ScopedSystemDialogs &operator=(const ScopedSystemDialogs &) = delete;

private:
    SystemDialogs *m_previous;
};

} // namespace tolva
