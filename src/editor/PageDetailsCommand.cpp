/*
 * Runs the page-details prompt and writes its answer back to the document. The prompt is filled
 * with the current title and description, whether an icon exists, and the picture filter and
 * folder. On OK the description is reduced to one line, and the icon is kept, cleared or replaced
 * from the chosen file, with iconOfFile reporting any picture that cannot serve.
 */
#include "editor/PageDetailsCommand.h"

#include "document/Document.h"
#include "editor/EditorHost.h"
#include "editor/PictureCommand.h"
#include "model/PageIcon.h"
#include "paste/PictureSources.h"
#include "sysdialogs/SystemDialogs.h"

namespace tolva {

namespace {

// The icon of the picture file, or nothing after telling the user why there is none.
std::optional<QString> iconOfFile(QWidget *owner, const QString &path)
{
    const PictureResult result = pictureFromFile(path);
    if (!result.picture) {
        systemDialogs().showError(owner, pictureRefusalMessage(result.refusal));
        return std::nullopt;
    }
    std::optional<QString> icon = pageIconOf(*result.picture);
    if (!icon)
        systemDialogs().showError(owner, pictureRefusalMessage(PictureRefusal::Unreadable));
    return icon;
}

} // namespace

void promptPageTitle(EditorHost &host)
{
    document::Document &document = host.document();
    QWidget *owner = host.dialogOwner();
    PageDetails details{document.PageTitle(), document.Extras().description, !document.Extras().icon.isEmpty(),
                        pictureFilter(), pictureFolder()};
    if (!systemDialogs().promptPageDetails(owner, details)) {
        document.setPageTitle(QString());
        return;
    }
    document::PageExtras extras = document.Extras();
    extras.description = document::oneLineDescription(details.description);
    if (details.icon == PageDetails::Icon::Remove) {
        extras.icon.clear();
    } else if (details.icon == PageDetails::Icon::FromFile) {
        rememberPictureFolder(details.iconFile);
        // When no icon can be made, extras.icon keeps its old value, and the title and description
        // are still saved.
        if (std::optional<QString> icon = iconOfFile(owner, details.iconFile))
            extras.icon = *icon;
    }
    document.setPageDetails(details.title, extras);
}

} // namespace tolva
