#pragma once

#include <QDialog>

namespace qel::core {

// Tells that the data template is missing, so no new data file can be made.
class TMissingDataFileForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TMissingDataFileForm)

public:
    explicit TMissingDataFileForm(QWidget* parent = nullptr);
};

} // namespace qel::core
