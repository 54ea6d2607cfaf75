#pragma once

// What tells two people (or households) of one name apart in a list whose columns show them alike.
// A row is a namesake's where every column the grid shows holds the same text as the row before or
// after it in the list's order (namesakes stand together in a name order). The cell of its first
// name (a household's name), whichever of the name columns the grid shows first, then carries in
// brackets the person's middle name, else the street of their household's residence (a
// household's own street); its hint says which. Nothing changes in the columns or in what is
// stored: the box still names the row as ever.

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

namespace qel::ui {
class DataTableModel;
}

namespace qel::widgets {

class NamesakeNotes : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NamesakeNotes)

public:
    // Notes the cells of `model`, whose child it becomes.
    explicit NamesakeNotes(qel::ui::DataTableModel& model);

private:
    // The cell of `field` at dataset row `row`, noted where it is a namesake's first name.
    QVariant cell(const QString& field, int row, int role) const;
    // Whether the shown columns of `row` read as those of row `other`.
    bool shownAlike(int row, int other) const;
    // The middle name of the row, else the street of its household; empty when neither is known.
    QString note(int row, bool* street) const;
    QString streetOf(const QVariant& familyId) const;

    qel::ui::DataTableModel& model_;
    mutable QHash<qint64, QString> streets_; // by "Family ID Num", until the rows are read again
};

} // namespace qel::widgets
