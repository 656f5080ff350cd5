// The title prompt: the title as the prompt always asked it (first, focused, Return for OK), then
// the page's description and its icon.
#include "sysdialogs/QtSystemDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolva {

namespace {

// As long as the text prompt allows.
constexpr int kMaxLength = 32767;

// Label text for the icon row: the chosen file's name, なし once removed, and for Keep, whether the
// page has an icon now.
QString iconState(const PageDetails &details)
{
    switch (details.icon) {
    case PageDetails::Icon::FromFile: return QFileInfo(details.iconFile).fileName();
    case PageDetails::Icon::Remove: return QStringLiteral("なし");
    case PageDetails::Icon::Keep: break;
    }
    return details.hasIcon ? QStringLiteral("あり") : QStringLiteral("なし");
}

} // namespace

bool QtSystemDialogs::promptPageDetails(QWidget *owner, PageDetails &details)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(pageTitleCaption());
    auto *title = new QLineEdit(details.title);
    title->setMaxLength(kMaxLength);
    auto *description = new QLineEdit(details.description);
    description->setMaxLength(kMaxLength);
    description->setPlaceholderText(QStringLiteral("空欄のときは、最初の段落の文を使います"));
    auto *icon = new QLabel;
    auto *choose = new QPushButton(QStringLiteral("選ぶ..."));
    auto *remove = new QPushButton(QStringLiteral("なしにする"));
    // Return in a field always means OK, as in the one-line prompt.
    choose->setAutoDefault(false);
    remove->setAutoDefault(false);
    // The dialog edits a copy, so Cancel leaves details untouched. Title and description are read
    // from their fields only on OK.
    PageDetails answer = details;
    // Remove is enabled only when there is an icon to remove: a chosen file, or a kept icon the
    // page already has.
    const auto showIcon = [&] {
        icon->setText(iconState(answer));
        remove->setEnabled(answer.icon == PageDetails::Icon::FromFile
                           || (answer.icon == PageDetails::Icon::Keep && answer.hasIcon));
    };
    showIcon();
    QObject::connect(choose, &QPushButton::clicked, &dialog, [&] {
        // The picture chooser goes through systemDialogs(), so installed dialogs answer it too. An
        // empty path (cancel) keeps the earlier choice.
        const QString file = systemDialogs().openFileName(&dialog, answer.iconFilter, answer.iconFolder, QString());
        if (file.isEmpty())
            return;
        answer.icon = PageDetails::Icon::FromFile;
        answer.iconFile = file;
        showIcon();
    });
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&] {
        answer.icon = PageDetails::Icon::Remove;
        // Clearing the file keeps no stale path with Remove.
        answer.iconFile.clear();
        showIcon();
    });

    auto *iconRow = new QHBoxLayout;
    iconRow->addWidget(icon, 1);
    iconRow->addWidget(choose);
    iconRow->addWidget(remove);
    auto *form = new QFormLayout;
    // Each label goes on its own line above its field.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(pageTitleMessage(), title);
    form->addRow(QStringLiteral("ページの説明（検索結果でタイトルの下に出ます）"), description);
    form->addRow(QStringLiteral("アイコン（ブラウザのタブに出る小さな画像）"), iconRow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(420);
    // The title field takes focus with its text selected, so typing replaces it.
    title->setFocus();
    title->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answer.title = title->text();
    answer.description = description->text();
    details = answer;
    return true;
}

} // namespace tolva
