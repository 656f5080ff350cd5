#include "editor/FitToText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tolva {

namespace {

constexpr double kDesignPixels = 12.0; // 9 points at 96 dots per inch

double buttonNeed(const QAbstractButton &button)
{
    if (button.text().isEmpty() || button.width() <= 0)
        return 1.0;
    // The text may run over the button's inner margin but not over its bevel.
    const int bevel = 2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    return double(button.fontMetrics().horizontalAdvance(button.text()) + bevel) / button.width();
}

// Controls the dialog places itself, not the insides of a combo box or a popup.
bool placedByDialog(const QWidget *child, const QWidget *dialog)
{
    for (const QWidget *w = child; w && w != dialog; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<const QComboBox *>(w->parentWidget()))
            return false;
    }
    return true;
}

QRect scaled(const QRect &r, double factor)
{
    return {int(std::lround(r.x() * factor)), int(std::lround(r.y() * factor)), int(std::lround(r.width() * factor)),
            int(std::lround(r.height() * factor))};
}

} // namespace

double fitToText(QWidget &dialog)
{
    double factor = QFontInfo(dialog.font()).pixelSize() / kDesignPixels;
    const QList<QAbstractButton *> buttons = dialog.findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons)
        factor = std::max(factor, buttonNeed(*button));
    if (factor <= 1.0)
        return 1.0;
    const QList<QWidget *> children = dialog.findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (placedByDialog(child, &dialog))
            child->setGeometry(scaled(child->geometry(), factor));
    }
    dialog.setFixedSize(scaled(dialog.rect(), factor).size());
    return factor;
}

} // namespace tolva
