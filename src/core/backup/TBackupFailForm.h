#pragma once

#include <QDialog>
#include <QStringList>

namespace qel::core {

// Refuses a backup while another user works with the set, naming the programs connected when
// they are known.
class TBackupFailForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TBackupFailForm)

public:
    explicit TBackupFailForm(const QStringList& connected = {}, QWidget* parent = nullptr);
};

} // namespace qel::core
