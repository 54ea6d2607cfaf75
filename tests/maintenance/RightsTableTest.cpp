// Every road by which a window empties or changes many rows, taken by a group that may not make the
// change: the windows are made as the set's administrator left them (their commands enabled), then
// the group logs in and the command runs, answering Yes to every question. The set stays as it was,
// the refusal is said, and nothing says "Done.".
#include "../modules/offices/OfficesSet.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/users/GroupRightsPolicy.h"
#include "maintenance/conversion/TCaseConversionForm.h"
#include "maintenance/conversion/TConvertAreaCodesForm.h"
#include "maintenance/datafiles/DataFileRows.h"
#include "maintenance/datafiles/TDataFileUtilsForm.h"
#include "maintenance/global/TGlobalChangesForm.h"
#include "maintenance/menus/TGlobalMenuChangesForm.h"
#include "modules/clerk/TAddChangesForm.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

using namespace qel::core;
using namespace qel::modules;
using qel::ui::Answer;

namespace {

// Yes to every question; every message kept.
class YesToEverything final : public qel::ui::Prompts {
public:
    QStringList messages;
    QStringList refusals; // warnings and errors
    int questions = 0;

    void warning(const QString&, const QString& text) override { messages << text, refusals << text; }
    void information(const QString&, const QString& text) override { messages << text; }
    void error(const QString&, const QString& text) override { messages << text, refusals << text; }
    Answer confirm(const QString&, const QString& text, qel::ui::Buttons, qel::ui::MessageKind, int,
                   qel::ui::Stake) override
    {
        messages << text;
        ++questions;
        return Answer::Yes;
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return std::nullopt; }

private:
    qel::ui::PromptsOverride override_{*this};
};

class RightsTableTest : public OfficesSetTest {
protected:
    void SetUp() override
    {
        OfficesSetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        wasAdmin_ = Program().AdminUser;
        Program().AdminUser = true; // the data-file utilities' own check lets the administrator through
        // Something for every road to change.
        committee_ = addCommittee(QStringLiteral("Worship"));
        insert("NomComOffices", "Comm Office ID Num", {{"Comm ID Num", committee_}, {"Office", QStringLiteral("Elder")}});
        insert("NomComMembers", "Comm Mem ID Num",
               {{"Comm ID Num", committee_}, {"Indiv ID Num", 1}, {"Last Name", "Anderson"}, {"Goes By", "Bob"}});
        insert("AddressChanges", "Address Change ID Num", {{"Family ID Num", 1}, {"Family Name", "Anderson"}});
        insert("AddressChanges", "Address Change ID Num", {{"Family ID Num", 2}});
        db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Name\" = 'ANDERSON' WHERE \"Family ID Num\" = 1"));
    }

    void TearDown() override
    {
        db.setAccessPolicy(nullptr);
        Program().AdminUser = wasAdmin_;
        OfficesSetTest::TearDown();
    }

    // Every stored value of every table of the set, read with no rights installed.
    QString fingerprint()
    {
        qel::db::Connection& peer = db;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const qel::db::TableDef& table : schema::dataSetTables()) {
            if (!peer.tableExists(table.name))
                continue;
            QSqlQuery rows = peer.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(table.name));
            hash.addData(table.name.toUtf8());
            while (rows.next())
                for (int i = 0; i < rows.record().count(); ++i)
                    hash.addData(rows.value(i).toString().toUtf8() + '\x1f');
        }
        return QString::fromLatin1(hash.result().toHex());
    }

    qint32 committee_ = 0;

private:
    bool wasAdmin_ = false;
};

// The windows a road made, closed after it.
using Windows = std::vector<std::shared_ptr<QObject>>;
// A road: makes its window (as the administrator) and gives back the command to run.
using Road = std::function<std::function<void()>(Windows&)>;

template <class Window, class... Args>
std::shared_ptr<Window> keep(Windows& windows, Args&&... args)
{
    auto window = std::make_shared<Window>(std::forward<Args>(args)...);
    windows.push_back(window);
    return window;
}

struct RoadCase {
    const char* name;
    Road road;
    bool throwsOnly = false; // a call below the windows: refused by a throw, no message
};

} // namespace

TEST_P(RightsTableTest, NoGroupThatMayNotChangeRowsChangesTheSetByAnyRoad)
{
    using namespace qel::maintenance;
    // A command of the offices window, on its committees page.
    const auto officesCommand = [this](void (TOfficesAndNomComForm::*command)()) -> Road {
        return [this, command](Windows& windows) -> std::function<void()> {
            auto form = keep<TOfficesAndNomComForm>(windows, db);
            form->FormShow();
            form->NomComPages->setCurrentIndex(TOfficesAndNomComForm::pgCommittees);
            return [form, command] { ((*form).*command)(); };
        };
    };
    const QList<RoadCase> roads = {
        {"global menu changes: clear data",
         [this](Windows& windows) -> std::function<void()> {
             auto form = keep<TGlobalMenuChangesForm>(windows, db);
             form->cbOffices->setChecked(true);
             return [form] { form->ClearDataButtonClick(); };
         }},
        {"global menu changes: replace data",
         [this](Windows& windows) -> std::function<void()> {
             auto form = keep<TGlobalMenuChangesForm>(windows, db);
             form->rbOffices->setChecked(true);
             form->FindCombo->setEditText(QStringLiteral("Elder"));
             form->ReplaceCombo->setEditText(QStringLiteral("Deacon"));
             return [form] { form->ReplaceDataButtonClick(); };
         }},
        {"global menu changes: remove item",
         [this](Windows& windows) -> std::function<void()> {
             auto form = keep<TGlobalMenuChangesForm>(windows, db);
             form->rbOffices2->setChecked(true);
             form->RemoveCombo->setEditText(QStringLiteral("Elder"));
             return [form] { form->RemoveItemButtonClick(); };
         }},
        {"global yes/no changes",
         [this](Windows& windows) -> std::function<void()> {
             auto form = keep<TGlobalChangesForm>(windows, db);
             form->FieldCombo->setCurrentIndex(3);
             form->rbUncheck->setChecked(true);
             return [form] { form->MakeChangesButtonClick(); };
         }},
        {"case conversion",
         [this](Windows& windows) -> std::function<void()> {
             auto form = keep<TCaseConversionForm>(windows, db);
             return [form] { form->ConvertButtonClick(); };
         }},
        {"area codes",
         [this](Windows& windows) -> std::function<void()> {
             auto form = keep<TConvertAreaCodesForm>(windows, db);
             form->CityEdit->setText(QStringLiteral("Springfield"));
             form->OldACEdit->setText(QStringLiteral("217"));
             form->NewACEdit->setText(QStringLiteral("312"));
             return [form] { form->OKButtonClick(); };
         }},
        {"offices: clear all committees", officesCommand(&TOfficesAndNomComForm::ClearAllButtonClick)},
        {"offices: clear a committee's offices", officesCommand(&TOfficesAndNomComForm::Clearoffices1Click)},
        {"offices: add all offices to a committee", officesCommand(&TOfficesAndNomComForm::AddAllOfficesClick)},
        {"clerk: clear the address-change log",
         [this](Windows& windows) -> std::function<void()> {
             auto form = keep<TAddChangesForm>(windows, *dm->tbAddChanges, db);
             form->FormShow();
             return [form] { form->ClearAddChangeFileClick(); };
         }},
        {"clerk: remove the blank entries",
         [this](Windows& windows) -> std::function<void()> {
             auto form = keep<TAddChangesForm>(windows, *dm->tbAddChanges, db);
             form->FormShow();
             return [form] { form->ClearBlanksButtonClick(); };
         }},
        {"data-file utilities: clear Offices",
         [this](Windows& windows) -> std::function<void()> {
             dm->tbOffices->close(); // an open table is refused for its own reason
             auto form = keep<TDataFileUtilsForm>(windows, *dm);
             form->DataFilesList->setCurrentRow(2);
             form->rbClear->setChecked(true);
             return [form] { form->ActionButtonClick(); };
         }},
        {"data-file utilities: clear Family data without the window",
         [this](Windows&) -> std::function<void()> {
             person().close();
             family().close();
             return [this] { ClearDataFileRow(*dm, 0); };
         },
         true},
        {"data module: clear tables together",
         [this](Windows&) -> std::function<void()> {
             return [this] { dm->ClearTablesTogether({dm->tbOffices, dm->tbTalents}); };
         },
         true},
        {"a change statement through the connection",
         [this](Windows&) -> std::function<void()> {
             return [this] { db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Goes By\" = ? WHERE \"Indiv ID Num\" = ?"), {"X", 1}); };
         },
         true},
        {"a set-based delete",
         [this](Windows&) -> std::function<void()> {
             return [this] { qel::db::RowSet(db, *schema::findTable(QStringLiteral("Talents"))).remove(); };
         },
         true},
    };
    const QString before = fingerprint();
    // Each road changes the set when a group that may change rows takes it (undone afterwards).
    for (const RoadCase& road : roads) {
        SCOPED_TRACE(road.name);
        YesToEverything answers;
        Windows windows;
        const std::function<void()> command = road.road(windows);
        {
            qel::db::Transaction undone(db);
            command();
            EXPECT_NE(fingerprint(), before);
        }
        windows.clear();
        if (!family().isOpen())
            family().open();
        if (!person().isOpen())
            person().open();
    }
    ASSERT_EQ(fingerprint(), before);
    for (const char* group : {"Read Only Full Access", "Attendance Only"}) {
        for (const RoadCase& road : roads) {
            SCOPED_TRACE(std::string(group) + ": " + road.name);
            YesToEverything answers;
            Windows windows;
            const std::function<void()> command = road.road(windows);
            InstallGroupRights(db, QString::fromLatin1(group));
            if (road.throwsOnly) {
                EXPECT_THROW(command(), qel::db::Error);
            } else {
                command();
                EXPECT_FALSE(answers.refusals.isEmpty()) << "the refusal is said";
                for (const QString& said : std::as_const(answers.messages))
                    EXPECT_FALSE(said == QStringLiteral("Done.") || said.startsWith(QStringLiteral("Finished")))
                        << qPrintable(said);
            }
            db.setAccessPolicy(nullptr);
            windows.clear();
            EXPECT_EQ(fingerprint(), before);
            // The main tables open again for the next road, as the program keeps them.
            if (!family().isOpen())
                family().open();
            if (!person().isOpen())
                person().open();
        }
    }
}

QEL_ON_EVERY_BACKEND(RightsTableTest);
