#pragma once

#include "core/settings/SettingsResult.h"
#include "platform/text/FixedRecord.h"

#include <QString>

namespace qel::core {

// The preferences of one workstation: 232 bytes in "QEL Local Preferences.ZRV" of the program
// folder. Texts are cut to their capacity on assignment.
class TLocalPreferences {
public:
    static constexpr int RecordSize = 232;
    static constexpr const char* FileTitle = "QEL Local Preferences.ZRV";

    TLocalPreferences();

    // "QEL Local Preferences.ZRV" of the program folder `folder`.
    static QString FileName(const QString& folder);
    // Reads the file; a missing or damaged file is replaced by the defaults (see SettingsFile).
    SettingsResult LoadLocalPreferences(const QString& folder);
    SettingsResult SaveLocalPreferences(const QString& folder) const;
    // Fills the defaults and saves them.
    SettingsResult SetDefaultLocalPreferences(const QString& folder);

    // 0 compiled HTML help, 1 WinHelp file
    quint8 HelpKind() const { return record_.byte(0); }
    void setHelpKind(quint8 v) { record_.setByte(0, v); }
    // 0 or 1 shown, 2 hidden
    quint8 SpeedButtons() const { return record_.byte(1); }
    void setSpeedButtons(quint8 v) { record_.setByte(1, v); }
    // function opened after start-up, 0 none
    quint8 StartupFunction() const { return record_.byte(2); }
    void setStartupFunction(quint8 v) { record_.setByte(2, v); }
    qint16 LineShade() const { return record_.int16(4); }
    void setLineShade(qint16 v) { record_.setInt16(4, v); }
    QString MergePath() const { return record_.text(6, 60); }
    void setMergePath(const QString& v) { record_.setText(6, 60, v); }
    static constexpr int AutoBackupPathWidth = 60;
    QString AutoBackupPath() const { return record_.text(67, AutoBackupPathWidth); }
    void setAutoBackupPath(const QString& v) { record_.setText(67, AutoBackupPathWidth, v); }
    QString ManualBackupPath() const { return record_.text(128, 60); }
    void setManualBackupPath(const QString& v) { record_.setText(128, 60, v); }
    bool LookupByGoesBy() const { return record_.flag(189); }
    void setLookupByGoesBy(bool v) { record_.setFlag(189, v); }
    double LabelOffsetLeft() const { return record_.real(192); }
    void setLabelOffsetLeft(double v) { record_.setReal(192, v); }
    double LabelOffsetTop() const { return record_.real(200); }
    void setLabelOffsetTop(double v) { record_.setReal(200, v); }
    // colour scheme of contributions entry, 0-5
    quint8 ContribEntryColour() const { return record_.byte(208); }
    void setContribEntryColour(quint8 v) { record_.setByte(208, v); }
    qint16 DateMinderDefaultDate() const { return record_.int16(210); }
    void setDateMinderDefaultDate(qint16 v) { record_.setInt16(210, v); }
    qint16 DateMinderDays(int dateKind) const;
    void setDateMinderDays(int dateKind, qint16 v);
    // 0 mail item, 1 clipboard joined by ", ", 2 clipboard joined by "; "
    quint8 EMailDestination() const { return record_.byte(228); }
    void setEMailDestination(quint8 v) { record_.setByte(228, v); }

    const qel::text::FixedRecord& record() const { return record_; }
    qel::text::FixedRecord& record() { return record_; }

private:
    void FillDefaults();

    qel::text::FixedRecord record_;
};

} // namespace qel::core
