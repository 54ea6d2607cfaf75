#pragma once

#include <QDialog>
#include <QStringList>

namespace qel::core {

// Refuses a restore while another user works with the set, naming the programs connected when
// they are known.
class TRestoreFailForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TRestoreFailForm)

public:
    explicit TRestoreFailForm(const QStringList& connected = {}, QWidget* parent = nullptr);
};

} // namespace qel::core
