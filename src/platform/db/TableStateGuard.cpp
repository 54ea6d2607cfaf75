/*
 * Records a table's index, master link, range, filter, filter flag and bookmark when built, and
 * puts them back in restore(), which the destructor runs only while active_ is still set.
 */
#include "platform/db/TableStateGuard.h"

#include <QtDebug>

namespace qel::db {

TableStateGuard::TableStateGuard(Table& table)
    : table_(table),
      indexName_(table.indexName()),
      link_(table.masterLink()),
      master_(link_ ? link_->master : nullptr),
      filter_(table.filter()),
      filtered_(table.isFiltered()),
      range_(table.range()),
      position_(table.bookmark())
{
}

TableStateGuard::~TableStateGuard()
{
    if (!active_)
        return;
    try {
        restore();
    } catch (const Error& e) {
        qWarning() << "table state not restored:" << e.what();
    }
}

void TableStateGuard::restore()
{
    // Cleared first, so a restore that throws is not tried again by the destructor.
    active_ = false;
    table_.checkBrowseMode();
    if (table_.indexName().compare(indexName_, Qt::CaseInsensitive) != 0)
        table_.setIndexName(indexName_);
    if (range_)
        table_.setRange(range_->first, range_->second);
    else
        table_.cancelRange();
    // Filtering is off while the kept filter goes back, then returns to its kept state.
    table_.setFiltered(false);
    table_.setFilter(filter_);
    table_.setFiltered(filtered_);
    const auto current = table_.masterLink();
    // The link is touched only when its presence, master or either field differs; a master
    // destroyed meanwhile makes master_ null, so the link is removed.
    const bool sameLink = current.has_value() == link_.has_value()
                       && (!current || (current->master == master_.data() && current->masterField == link_->masterField
                                        && current->detailField == link_->detailField));
    if (!sameLink) {
        if (link_ && master_)
            table_.setMasterLink(*master_, link_->masterField, link_->detailField);
        else
            table_.removeMasterLink();
    }
    if (position_ && table_.isOpen())
        table_.gotoBookmark(*position_);
}

} // namespace qel::db
