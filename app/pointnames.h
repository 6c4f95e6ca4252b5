#pragma once
// The items of the point chooser: one name per element of Points, in the same order. A plain
// list of the names, which the points share, in place of a standard item per name.

#include <QAbstractListModel>
#include <QStringList>

namespace lumera {

class PointNames : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(names_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= names_.size()) return {};
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        return names_.at(index.row());
    }
    void append(const QString& name) {
        beginInsertRows({}, int(names_.size()), int(names_.size()));
        names_.append(name);
        endInsertRows();
    }

private:
    QStringList names_;
};

}  // namespace lumera
