/*
 * Shows the findings of html::checkPage as a list and lets the user jump to or fix each one. Each
 * recheck turns every CheckItem into a PlacedFinding whose QTextCursor follows later edits, lists
 * at most kListedFindings of them, and sets the Go and Fix buttons from the current row. A fix
 * goes through applyFix and is always followed by a fresh check, as is replacing the document's
 * text while the window is visible. showPageCheck keeps a single non-modal window under the dialog
 * owner, found again by its object name. pageCheckAllowsPublishing builds a modal one and shows it
 * only when something was found.
 */
#include "app/PageCheckWindow.h"

#include "document/Document.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "export/PageCheckTexts.h"
#include "sysdialogs/SystemDialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolva {

namespace {

using html::CheckKind;

// showPageCheck looks for the existing window among the owner's direct children by this name;
// pageCheckAllowsPublishing renames its own window so that the modal one is never taken for the
// window beside the text.
const QString kWindowName = QStringLiteral("pageCheck");

// The most findings listed. Each keeps a cursor that every edit of the text moves; a page with
// more has one fault many times over (a colour used all through), which the first ones show.
constexpr size_t kListedFindings = 500;

// A word before each finding, so that a long list can be read at a glance.
QString kindWord(CheckKind kind)
{
    // Every CheckKind has its own case and there is no default; a value outside them gets the
    // empty word returned below.
    switch (kind) {
    case CheckKind::NoTitle: return QStringLiteral("タイトル");
    case CheckKind::NoDescription: return QStringLiteral("画像の説明");
    case CheckKind::LowContrast: return QStringLiteral("文字の色");
    case CheckKind::LinkWithoutSite:
    case CheckKind::MissingPage:
    case CheckKind::LinkNotChecked: return QStringLiteral("リンク");
    case CheckKind::LargePicture: return QStringLiteral("画像の重さ");
    case CheckKind::NoLevelOneHeading: return QStringLiteral("見出し");
    }
    return {};
}

// A negative from marks a finding about the whole page: the null cursor disables Go. Otherwise the
// anchor sits at from and the position at to, so from 10 and to 15 selects five characters, and
// the cursor moves with later edits of the same document.
QTextCursor placeOf(QTextDocument &text, const html::CheckItem &item)
{
    if (item.from < 0)
        return {};
    QTextCursor place(&text);
    place.setPosition(item.from);
    place.setPosition(item.to, QTextCursor::KeepAnchor);
    return place;
}

} // namespace

// The first check runs at the end of construction, so findings() is already filled when
// pageCheckAllowsPublishing asks for it before exec.
PageCheckWindow::PageCheckWindow(EditorHost &host, Use use, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_use(use)
    , m_summary(new QLabel(this))
    , m_list(new QListWidget(this))
    , m_go(new QPushButton(QStringLiteral("文章の場所へ(&G)"), this))
    , m_fix(new QPushButton(this))
    , m_again(new QPushButton(QStringLiteral("もう一度点検(&R)"), this))
{
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("ページの点検"));
    // Only the check before publishing blocks the editor; the window beside the text leaves it
    // usable.
    setModal(use == Use::BeforePublishing);
    m_summary->setWordWrap(true);
    m_summary->setBuddy(m_list);
    m_list->setWordWrap(true);
    m_list->setAlternatingRowColors(true);
    // With no eliding and Adjust, a long finding wraps in full and is laid out again when the
    // window is resized.
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setResizeMode(QListView::Adjust);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_go);
    buttons->addWidget(m_fix);
    buttons->addStretch();
    buttons->addWidget(m_again);
    // Beside has only a close button; before publishing, accept and reject give the exec result
    // that pageCheckAllowsPublishing returns.
    if (use == Use::Beside) {
        auto *close = new QPushButton(QStringLiteral("閉じる"), this);
        buttons->addWidget(close);
        connect(close, &QPushButton::clicked, this, &QDialog::close);
    } else {
        auto *publish = new QPushButton(QStringLiteral("このまま公開する(&P)"), this);
        auto *stop = new QPushButton(QStringLiteral("公開をやめる"), this);
        buttons->addWidget(publish);
        buttons->addWidget(stop);
        connect(publish, &QPushButton::clicked, this, &QDialog::accept);
        connect(stop, &QPushButton::clicked, this, &QDialog::reject);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(600, 380);

    // See eventFilter: Return and Enter in the list must reach go and not the dialog's default
    // button.
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemActivated, this, &PageCheckWindow::go);
    connect(m_list, &QListWidget::currentRowChanged, this, &PageCheckWindow::currentChanged);
    connect(m_go, &QPushButton::clicked, this, &PageCheckWindow::go);
    connect(m_fix, &QPushButton::clicked, this, &PageCheckWindow::fix);
    connect(m_again, &QPushButton::clicked, this, &PageCheckWindow::recheck);
    // New and Open put another text in place: the places found in the one before mean nothing.
    connect(&host.document(), &document::Document::textReplaced, this, [this] {
        // The weights cache belongs to the old document's pictures, so it is emptied before
        // anything checks the new text.
        m_weights = {};
        // A hidden window is not checked now; showPageCheck rechecks it when it is shown again.
        if (isVisible())
            recheck();
    });
    recheck();
}

bool PageCheckWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Return in the list goes to the place, and only there: the list would pass the key on to the
    // dialog, which presses its default button with it.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            go();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PageCheckWindow::recheck()
{
    // The row before the check, or 0 when there is none (-1). It is restored at the end and
    // clamped to the new last row, so row 7 becomes row 2 when only 3 rows remain.
    const int row = std::max(0, m_list->currentRow());
    m_findings.clear();
    QTextDocument &text = m_host.document().text();
    // Large photos are made as the page makes them, which takes a moment.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // m_weights is passed in and out so that picture weights worked out in an earlier check are
    // reused.
    std::vector<html::CheckItem> items = html::checkPage(m_host.document(), &m_weights);
    QGuiApplication::restoreOverrideCursor();
    // The count before trimming goes into the summary, so 730 findings read as 730, with a note
    // that the first 500 are listed.
    const size_t found = items.size();
    if (found > kListedFindings)
        items.erase(items.begin() + qsizetype(kListedFindings), items.end());
    for (html::CheckItem &item : items) {
        QTextCursor place = placeOf(text, item);
        // placeOf reads the item before it is moved into the finding.
        m_findings.push_back({std::move(item), std::move(place)});
    }
    m_list->clear();
    for (const PlacedFinding &finding : m_findings) {
        auto *entry = new QListWidgetItem(kindWord(finding.item.kind) + QStringLiteral("：") + finding.item.text, m_list);
        entry->setToolTip(finding.item.text);
    }
    if (m_findings.empty()) {
        m_summary->setText(html::pageIsFineText());
        // This row is only a message. It has no finding behind it, so current() returns null for
        // it and both buttons stay disabled.
        new QListWidgetItem(html::pageIsFineText(), m_list);
    } else {
        const QString listed = found > m_findings.size()
                                   ? QStringLiteral("（初めの %1 件を並べています）").arg(m_findings.size())
                                   : QString();
        m_summary->setText(QStringLiteral("読む人が困りそうなところが %1 件見つかりました%2。"
                                          "選んで Enter を押すと、文章のその場所へ移ります。")
                               .arg(found)
                               .arg(listed));
    }
    m_list->setAccessibleName(m_findings.empty() ? html::pageIsFineText()
                                                 : QStringLiteral("見つかったこと %1 件").arg(found));
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    // Called directly so that the buttons follow the new list even when no row-change signal
    // arrives.
    currentChanged();
}

const PlacedFinding *PageCheckWindow::current() const
{
    const int row = m_list->currentRow();
    // The bounds test also excludes the placeholder row shown when the page is fine.
    return row >= 0 && size_t(row) < m_findings.size() ? &m_findings[size_t(row)] : nullptr;
}

void PageCheckWindow::currentChanged()
{
    const PlacedFinding *finding = current();
    // Go needs a place; a whole-page finding can only be fixed.
    m_go->setEnabled(finding && !finding->place.isNull());
    const QString label = finding ? fixLabel(finding->item.fix) : QString();
    // With no fix the button keeps a generic label but is disabled.
    m_fix->setText(label.isEmpty() ? QStringLiteral("直す") : label);
    m_fix->setEnabled(!label.isEmpty());
}

void PageCheckWindow::go()
{
    const PlacedFinding *finding = current();
    if (!finding || !selectFinding(m_host, *finding))
        return;
    // Beside the main window the user goes on in the text; a modal check keeps the focus.
    if (m_use == Use::Beside) {
        // The surface's top window is the main window; raising it hands the keyboard back to the
        // text at the selected place.
        QWidget *main = m_host.surface().window();
        main->raise();
        main->activateWindow();
        m_host.surface().setFocus(Qt::OtherFocusReason);
    }
}

void PageCheckWindow::fix()
{
    const PlacedFinding *finding = current();
    if (!finding)
        return;
    switch (applyFix(m_host, *finding, this)) {
    // Nothing changed, so the list and the current row stay as they are.
    case FixOutcome::Cancelled: return;
    case FixOutcome::Changed:
        systemDialogs().showError(this, QStringLiteral("文章が変わったため、ここは直せませんでした。もう一度点検します。"));
        break;
    case FixOutcome::Fixed: m_host.announce(QStringLiteral("直しました")); break;
    }
    // Findings and their places are out of date after a fix or a failed one, so the page is
    // checked again and focus returns to the list.
    recheck();
    m_list->setFocus(Qt::OtherFocusReason);
}

void showPageCheck(EditorHost &host)
{
    QWidget *owner = host.dialogOwner();
    // Direct children only, so only the window made here is found, not the publishing check.
    auto *window = owner->findChild<PageCheckWindow *>(kWindowName, Qt::FindDirectChildrenOnly);
    if (window)
        window->recheck();
    else
        window = new PageCheckWindow(host, PageCheckWindow::Use::Beside, owner);
    window->show();
    window->raise();
    window->activateWindow();
    // Focus in the list makes Enter go to the selected finding straight away.
    window->list()->setFocus(Qt::OtherFocusReason);
}

bool pageCheckAllowsPublishing(EditorHost &host)
{
    PageCheckWindow check(host, PageCheckWindow::Use::BeforePublishing, host.dialogOwner());
    check.setObjectName(QStringLiteral("pageCheckBeforePublishing"));
    // The constructor has already run the check; when nothing was found, no window is shown.
    if (check.findings().empty())
        return true;
    // Accepted only through the publish button; the stop button, like Esc or closing the window,
    // rejects.
    return check.exec() == QDialog::Accepted;
}

} // namespace tolva
