/*
 * Links a detail dataset to its master. attach registers the detail and its callback with the
 * master through addDetail; detach and the destructor undo that registration. master_ is a
 * QPointer, so a master destroyed first reads as null, and info and masterValue then return
 * nothing.
 */
#include "platform/db/DetailLink.h"

#include "platform/db/Dataset.h"

namespace qel::db {

DetailLink::~DetailLink()
{
    detach();
}

void DetailLink::attach(Dataset& detail, Dataset& master, const QString& masterField, const QString& detailField,
                        std::function<void()> onMasterMoved)
{
    // Detaching first drops any earlier master's registration before the new one is made.
    detach();
    master_ = &master;
    detail_ = &detail;
    masterField_ = masterField;
    // An empty detailField means the detail uses the master's field name.
    detailField_ = detailField.isEmpty() ? masterField : detailField;
    master.addDetail(&detail, std::move(onMasterMoved));
}

void DetailLink::detach()
{
    // removeDetail is skipped once the master is gone.
    if (master_ && detail_)
        master_->removeDetail(detail_);
    master_.clear();
    detail_ = nullptr;
}

std::optional<MasterLinkInfo> DetailLink::info() const
{
    if (!master_)
        return std::nullopt;
    return MasterLinkInfo{master_.data(), masterField_, detailField_};
}

std::optional<QVariant> DetailLink::masterValue() const
{
    if (!master_ || !master_->isOpen())
        return std::nullopt;
    if (!master_->hasRecord())
        return std::nullopt;
    const int field = master_->requireField(masterField_);
    if (!master_->canRead(field))
        return std::nullopt;
    const QVariant v = master_->value(field);
    // A null link value counts as no value, the same as having no current row.
    if (v.isNull())
        return std::nullopt;
    return v;
}

} // namespace qel::db
