#pragma once

// The master side of a detail table: which dataset leads, on which fields, and the value the
// detail currently shows. The master tells the detail when that value may have changed (it
// scrolled, posted, closed or reloaded), before anyone else hears that the master moved.

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace qel::db {

class Dataset;

struct MasterLinkInfo {
    Dataset* master = nullptr;
    QString masterField;
    QString detailField;
};

class DetailLink {
public:
    DetailLink() = default;
    ~DetailLink();
    DetailLink(const DetailLink&) = delete;
    DetailLink& operator=(const DetailLink&) = delete;

    // `onMasterMoved` runs whenever the master's current row or its link value may have changed.
    void attach(Dataset& detail, Dataset& master, const QString& masterField, const QString& detailField,
                std::function<void()> onMasterMoved);
    void detach();
    bool isAttached() const { return !master_.isNull(); }
    std::optional<MasterLinkInfo> info() const;

    // The master's current link value; nothing when the master is closed or has no current row
    // (the detail then shows no rows).
    std::optional<QVariant> masterValue() const;
    const QString& detailField() const { return detailField_; }

private:
    QPointer<Dataset> master_;
    Dataset* detail_ = nullptr;
    QString masterField_;
    QString detailField_;
};

} // namespace qel::db
