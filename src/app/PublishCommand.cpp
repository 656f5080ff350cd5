#include "app/PublishCommand.h"

#include "app/FailureMessages.h"
#include "app/PageCheckWindow.h"
#include "app/PublishRun.h"
#include "document/Document.h"
#include "editor/EditorHost.h"

#include <QProgressDialog>
#include <QWidget>

namespace tolva {

std::optional<SiteChoice> editSiteSettings(EditorHost &host, PublishBackend &backend, PublishQuestions &questions)
{
    QWidget *owner = host.dialogOwner();
    publish::PublishSettings current = backend.loadSettings();
    if (current.name.isEmpty())
        current.name = suggestedPageName(host.document().DocPath());
    const QString known = current.protocol == publish::PublishProtocol::Folder
                              ? QString()
                              : backend.readPassword(current).value_or(QString());
    std::optional<SiteChoice> choice = questions.editSettings(owner, current, known);
    if (!choice)
        return std::nullopt;
    if (const FileResult saved = backend.saveSettings(choice->settings); saved.failed())
        questions.showFailure(owner, failureMessage(FailedCommand::SavePublishSettings, *saved));
    // Kept under the site as it is now (the server or user may have changed with it).
    if (!choice->password.isEmpty())
        backend.keepPassword(choice->settings, choice->password);
    else if (!known.isEmpty())
        backend.forgetPassword(choice->settings);
    return choice;
}

void publishDocument(EditorHost &host)
{
    QWidget *owner = host.dialogOwner();
    // One publish at a time: a second press shows the one under way.
    if (PublishRun *running = owner->findChild<PublishRun *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (QProgressDialog *dialog = running->progressDialog(); dialog && dialog->isVisible()) {
            dialog->raise();
            dialog->activateWindow();
        }
        return;
    }
    auto *run = new PublishRun(host, publishBackend(), publishQuestions());
    // What would hurt the page's readers is shown before anything goes up; the user decides.
    run->setPageCheck(pageCheckAllowsPublishing);
    run->start();
}

void editPublishSettings(EditorHost &host)
{
    editSiteSettings(host, publishBackend(), publishQuestions());
}

} // namespace tolva
