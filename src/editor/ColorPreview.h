#pragma once

// A box that shows one colour value as its background (the font dialog's txtColor). It may
// show no colour at all, for a selection that mixes colours.

#include <QFrame>
#include <optional>

namespace tolva {

class ColorPreview : public QFrame {
    Q_OBJECT

public:
    explicit ColorPreview(QWidget *parent = nullptr);

    std::optional<int> color() const { return m_color; }
    void setColor(std::optional<int> color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<int> m_color;
};

} // namespace tolva
