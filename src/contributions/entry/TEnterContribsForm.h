#pragma once

// "Enter/modify/delete contributions": the treasurer finds a giver by name or by envelope number,
// starts a gift (deposit, date, check number) and spreads it over accounts in the splits grid; the
// record rules keep the gift's "Total" equal to its splits. A gift and its splits are saved
// together: from "Enter new contribution" to "Save contribution" everything is one unit of work,
// which "Abort contribution" (after the rules' question) gives up whole. A gift of earlier data
// whose stored total differs from its splits is listed with the splits' sum (what statements
// count) beside the stored total; nothing is written until the treasurer refreshes the total.
//
// The window works on the data module's shared tables. It borrows the people table (no master
// link, its own orders and filter) and gives it back as it found it when it closes.

#include "contributions/entry/GiftSplitSums.h"
#include "platform/ui/ActivatedDialog.h"
#include "platform/db/Currency.h"
#include "platform/db/TableStateGuard.h"

#include <QDate>
#include <QHash>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace qel::widgets {
class DatasetGrid;
class RecordNavigator;
class SearchingList;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace qel::db {
class Table;
class TableLock;
} // namespace qel::db

namespace qel::ui {
class DateEdit;
class FieldBinder;
} // namespace qel::ui

namespace qel::contributions {

class SplitsGrid;

class TEnterContribsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TEnterContribsForm)

public:
    static constexpr int HelpContext = 1; // no topic of its own yet: the contents
    static const QString Caption;
    static const QString NoSuchEnvelopeMessage;
    static const QString HusbandWifeMessage;
    static const QString NoSplitsMessage;
    // The gift being entered is no longer the giver's: another workstation moved it or deleted it.
    static const QString GiftLeftMessage;
    // The same where a split saved in the entry stays on it: %2 the last one's account, %3 its amount.
    static const QString GiftLeftKeptMessage;
    enum StartOn { soDepositID, soDate, soCheckNumber, soAccountAmount };
    enum Page { NamePage, EnvelopePage };

    explicit TEnterContribsForm(QWidget* parent = nullptr);
    ~TEnterContribsForm() override;

    // The activation set-up: module code, orders and links of the shared tables, first giver.
    void FormShow() override;
    // Ends an entry still going on (what is posted stays, the rest is dropped; a gift of earlier
    // data opened without splits stays as stored), closes the contribution tables and gives the
    // people table back.
    bool FormClose() override;

    // The sum of the current gift's splits into its "Total", posted; a gift without splits keeps
    // its stored total.
    static void RefreshTotal();
    // Starts a new gift for the current giver.
    void DoConEntry();
    bool IsEntering() const { return entering_; }

    void EnterNewButtonClick();
    // The envelope page's button: the giver by the typed envelope number.
    void EnvEnterNewButtonClick();
    void EntryNotebookChange(int page);
    // False when the gift or a split could not be saved, or the gift has no split yet; the entry
    // then goes on. A gift is kept only with its splits.
    bool SaveButtonClick();
    // A gift chosen in the giver's list (double click or Enter) is opened for editing: its splits
    // take the focus on the first amount, so that what is typed corrects it.
    void AllContribsListChoose();
    // A double click on a part of the gift shown while browsing (a box, or `split`'s cell) opens
    // it for editing with the focus there.
    void GiftPartDoubleClick(QWidget* box, const QModelIndex& split);
    void AbortButtonClick();
    void ContributorsOnlyClick();
    void DisplayAddressClick();
    void DisplayNameClick();
    void AllContribsTitleClick();
    void AddNameClick(bool newFamily);
    void ShowFamilyOfCurrentGiver();
    void ColorMenuClick(int code);
    // The giver's pledges, what the giver gave by account, and the regular-contributor set-up.
    void PledgesButtonClick();
    void BreakdownButtonClick();
    // Opens the envelope numbers list; the giver shown again afterwards (a number may have changed).
    void ListEnvNumsButtonClick();
    void RegularContributorRightClick();
    // "Address to" chosen: Husband/Wife only for a husband or a wife.
    void AddressToChange(const QString& choice);

    // What leaving and entering the boxes does (the focus handler calls these).
    void DepositEditExit();
    void ConDateEditExit();
    void CheckNumEditEnter();
    void CheckNumEditExit();
    void ConGridEnter();
    void ConGridExit();

    const QString& LastCheckWord() const { return lastCheckWord_; }

    // Layouts of the three grids are kept in the grid-layouts file of the program folder.
    static const QString NotebookGridSection;
    static const QString DataGridSection;
    static const QString AllContribsGridSection;

    QTabWidget* EntryNotebook = nullptr;
    widgets::SearchingList* NameSearch = nullptr;
    QLineEdit* SearchEdit = nullptr;
    widgets::DatasetGrid* NamesList = nullptr;
    QToolButton* AddButton = nullptr;
    QCheckBox* ContributorsOnlyCheck = nullptr;
    QCheckBox* DisplayAddressCheck = nullptr;
    QPushButton* EnterNewButton = nullptr;
    std::array<QLabel*, 5> AddressLabels{};
    QLineEdit* EnvEntryEdit = nullptr;
    QPushButton* EnvEnterNewButton = nullptr;
    QCheckBox* DisplayNameCheck = nullptr;
    std::array<QLabel*, 6> EnvNameLabels{}; // Last Name, First, Title, Goes By, Suffix, Envelope #
    QPushButton* ListEnvNumsButton = nullptr;
    QToolButton* ColorsButton = nullptr;

    QGroupBox* PrefsGroup = nullptr;
    QCheckBox* RegularContributorCheck = nullptr;
    QPushButton* HotListButton = nullptr;
    QLineEdit* EnvNumEdit = nullptr;
    QComboBox* AddressToCombo = nullptr;
    QPushButton* PledgesButton = nullptr;

    QGroupBox* DetailsGroup = nullptr;
    QComboBox* StartOnCombo = nullptr;
    QPushButton* AccountsButton = nullptr;
    QCheckBox* AssumeCashCheck = nullptr;
    QWidget* GiftBoxes = nullptr;
    QLineEdit* DepositEdit = nullptr;
    ui::DateEdit* ConDateEdit = nullptr;
    QLineEdit* CheckNumEdit = nullptr;
    SplitsGrid* ConGrid = nullptr;
    widgets::RecordNavigator* SplitsNavigator = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* AbortButton = nullptr;
    QLabel* DonationNumLabel = nullptr;
    QLineEdit* RunningTotalEdit = nullptr;
    QPushButton* RefreshTotalButton = nullptr;

    widgets::DatasetGrid* AllContribsList = nullptr;
    widgets::RecordNavigator* ContribsNavigator = nullptr;
    QPushButton* BreakdownButton = nullptr;
    QPushButton* DepositRegisterButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void wire();
    void focusMoved(QWidget* old, QWidget* now);
    bool within(const QWidget* area, const QWidget* widget) const;
    // The controls of browsing (finders on) or of an entry (finders off).
    void setFindersEnabled(bool enabled);
    // The controls of an entry: finders off, the gift's boxes, its splits and the abort button on.
    // `newGift`: the entry started the gift (rather than opening one of the list).
    void beginEntry(bool newGift);
    // Opens the gift current in the giver's list for editing; false when there is none.
    bool openListedGift();
    // The focus on a cell of the gift's splits.
    void focusSplit(int row, const QString& field);
    // Back to browsing after a save or an abort: finders on, the page's box focused.
    void endEntry();
    // Posts the split being typed; a new split left blank is dropped. False when refused.
    bool settleSplit();
    // Runs a write of the entry; false when it was refused (and said). A giver deleted at another
    // workstation meanwhile ends the entry and leaves the list of names.
    bool storing(const std::function<void()>& write);
    // What is posted of the gift stays (with its total); a gift still being typed, or a new gift
    // left without splits, is dropped.
    void leaveEntry();
    // A new split left blank (no account, no amount) is no row: it is given up. True when it was.
    bool dropBlankSplit();
    // Posts the gift being entered; false (and said) when it could not be saved.
    bool postGift();
    void showGiver();
    void showGift();
    // Whether the stored gift being entered has left the giver's gifts as they were read again.
    bool enteredGiftLeft() const;
    // Ends such an entry and says why; nothing of it is written.
    void endLeftEntry();
    // The sums of the splits of the giver's gifts, read again; the list shows a gift's sum beside a
    // stored total that differs.
    void readSplitSums();
    QVariant giftTotalText(int row, int role) const;
    void paintArea(QWidget* area, bool entered);
    QString layoutFile() const;
    // The data module's tables the window works on.
    static qel::db::Table& families();
    static qel::db::Table& gifts();
    static qel::db::Table& splits();
    // Whether the user's group may store gifts: otherwise no gift is begun or saved, and the buttons
    // that would are off.
    static bool mayStoreGifts();
    // The order of the giver's gifts that the window starts with.
    static const QString GiftsNewestFirst;

    std::optional<qel::db::TableStateGuard> peopleAsFound_;
    std::optional<qel::db::TableStateGuard> familiesAsFound_;
    std::unique_ptr<qel::db::TableLock> entryHold_; // shared with the other workstations' entries
    bool entering_ = false;
    bool newGift_ = false; // the gift being entered was started by this entry
    QVariant enteredGift_; // its "Con ID Num" once stored
    bool giftRefused_ = false; // saving the new gift failed: Save says why again, not what to enter
    // The split last saved in the entry, account and amount as shown: it stays on the gift wherever that went.
    std::optional<std::pair<QString, QString>> savedSplit_;
    std::pair<QString, QString> typedSplit_; // the split being typed, as its buffer holds it
    ui::FieldBinder* giftBinder_ = nullptr;
    ui::FieldBinder* giverBinder_ = nullptr;
    QString lastCheckWord_;
    // The last date the user typed or picked in the date box: only that one becomes the session's.
    std::optional<QDate> typedDate_;
    QPointer<QWidget> paintedArea_;
    bool entered_ = false; // the window's set-up has run
    // The giver the name page had chosen when the envelope page was shown.
    std::optional<qel::db::Bookmark> giverByName_;
    // By "Con ID Num", the giver's gifts that have splits: their sums and totals, read together.
    QHash<qint64, GiftSums> splitSums_;
};

} // namespace qel::contributions
