#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

namespace tolva {

// The file dialog's sizes and dates in Japanese, as its texts are. Qt's file list formats them in
// the system locale, which a desktop without a Japanese locale installed gives as English.
class JapaneseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    static QLocale locale() { return QLocale(QLocale::Japanese, QLocale::Japan); }

    QVariant data(const QModelIndex &index, int role) const override;
};

} // namespace tolva
