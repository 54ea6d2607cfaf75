// Every main window of the three programs opens at a size that fits the common office screens,
// with its layout's minimum inside the screen, so that no control sits beyond the screen's edge.
#include "members/MembersDataModule.h"

#include "attendance/entry/TAttendanceUpdateForm.h"
#include "companions/frontdesk/TFrontDeskMainForm.h"
#include "companions/lookup/TLookupMainForm.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "core/login/TQELLoginForm.h"
#include "core/mainwindow/TQELMainForm.h"
#include "members/find/TFindDataForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "modules/events/TEventsForm.h"
#include "modules/learning/TLearningForm.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "modules/places/TSchedulePlacesForm.h"
#include "modules/school/TSchoolInfoForm.h"
#include "platform/ui/GridWidth.h"
#include "platform/ui/ScrollingPage.h"
#include "printing/window/TPrintNamesForm.h"
#include "prospects/family/TInterestFileForm.h"
#include "support/MemoryPickListStore.h"

#include "ReportWindows.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLayout>
#include <QStackedWidget>
#include <QTableView>

#include <functional>

using namespace qel::core;
using namespace qel::contributions;
using namespace qel::attendance;
using namespace qel::companions;
using namespace qel::modules;
using namespace qel::printing;
using namespace qel::prospects;
using namespace qel::members;

namespace {

// The areas a window has on the two screens: the screen less a task bar of 40 pixels.
struct Area {
    const char* name;
    QSize screen;
    QRect available;
};
const Area Areas[] = {{"1280x1024", QSize(1280, 1024), QRect(0, 0, 1280, 1024 - 40)},
                      {"1366x768", QSize(1366, 768), QRect(0, 0, 1366, 768 - 40)}};

// What a window manager adds around a window: a title bar and thin borders.
const QMargins Frame(4, 30, 4, 4);

class WindowFitTest : public MembersDataModuleTest {
protected:
    // Checks the window as it opens on each screen: at the size it sets itself (cut to the screen
    // where it asks so), else at the size its layout asks for within two thirds of the screen, never
    // below its layout's minimum; with a frame.
    void expectFits(const char* name, QWidget& window)
    {
        window.ensurePolished();
        if (window.layout())
            window.layout()->activate();
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        for (const Area& area : Areas) {
            const QSize opened = (window.testAttribute(Qt::WA_Resized)
                                      ? qel::ui::sizeWithin(window, area.available)
                                      : window.sizeHint().boundedTo(area.screen * 2 / 3))
                                     .expandedTo(least);
            EXPECT_LE(opened.width() + Frame.left() + Frame.right(), area.available.width())
                << name << " opens " << opened.width() << " pixels wide (at least " << least.width() << ") on "
                << area.name;
            EXPECT_LE(opened.height() + Frame.top() + Frame.bottom(), area.available.height())
                << name << " opens " << opened.height() << " pixels high (at least " << least.height() << ") on "
                << area.name;
        }
    }

    qel::test::MemoryPickListStore pickLists;
};

TEST_P(WindowFitTest, EveryMainWindowFitsTheScreen)
{
    TQELLoginForm login;
    std::vector<WindowOpener> windows = {
        {"main window", [&] { return std::make_unique<TQELMainForm>(&login); }},
        {"records", [] { return std::make_unique<TEnterModifyNamesForm>(nullptr, RecordsWindowLinks::Defaults()); }},
        {"interest file", [] { return std::make_unique<TInterestFileForm>(nullptr); }},
        {"find", [this] { return std::make_unique<TFindDataForm>(db); }},
        {"print names", [this] { return std::make_unique<TPrintNamesForm>(db); }},
        {"contributions entry", [] { return std::make_unique<TEnterContribsForm>(); }},
        {"attendance entry", [this] { return std::make_unique<TAttendanceUpdateForm>(db); }},
        {"events", [this] { return std::make_unique<TEventsForm>(*dm->tbCast); }},
        {"lookup", [] { return std::make_unique<TLookupMainForm>(nullptr); }},
        {"front desk", [] { return std::make_unique<TFrontDeskMainForm>(nullptr); }},
    };
    for (WindowOpener& report : ReportWindows(db, *dm, pickLists))
        windows.push_back(std::move(report));
    for (const auto& [name, open] : windows) {
        const std::unique_ptr<QWidget> window = open();
        expectFits(name, *window);
    }
}

// Shows the page that holds `widget` in each notebook around it.
void bringForward(QWidget* widget)
{
    for (QWidget* child = widget; child && child->parentWidget(); child = child->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(child->parentWidget()))
            pages->setCurrentWidget(child);
}

TEST_P(WindowFitTest, TheNameAndOfficeGridsShowEveryColumnWithItsTitle)
{
    struct Grid {
        const char* window;
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
    };
    const Grid grids[] = {
        {"office terms", "NamesList", [this] { return std::make_unique<TOfficesAndNomComForm>(db); }},
        {"office terms", "OfficesGrid", [this] { return std::make_unique<TOfficesAndNomComForm>(db); }},
    };
    for (const Grid& grid : grids) {
        const std::unique_ptr<QWidget> window = grid.open();
        auto* view = window->findChild<QTableView*>(QString::fromLatin1(grid.name));
        ASSERT_NE(view, nullptr) << grid.window << " " << grid.name;
        window->show();
        bringForward(view);
        QCoreApplication::processEvents();
        int total = 0;
        for (int column = 0; column < view->horizontalHeader()->count(); ++column) {
            const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(view->columnWidth(column), qel::ui::titleWidth(*view, column))
                << grid.window << ": the title \"" << title.toStdString() << "\" is cut";
            total += view->columnWidth(column);
        }
        EXPECT_LE(total, view->viewport()->width())
            << grid.window << ": " << total << " pixels of columns in " << view->viewport()->width();
    }
}

// The interest file's household and person buttons are in sight on the smaller screen as the
// window opens: none is reached only by scrolling.
TEST_P(WindowFitTest, TheInterestFileButtonsShowWithoutScrolling)
{
    TInterestFileForm window(nullptr);
    window.ensurePolished();
    window.layout()->activate();
    window.resize(qel::ui::sizeWithin(window, Areas[1].available));
    window.show();
    QCoreApplication::processEvents();
    for (const char* name : {"FindFamilyButton", "FindIndividualButton", "AddFamilyMemberButton"}) {
        auto* button = window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << name << " is cut or out of sight";
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, WindowFitTest, ::testing::Values(qel::test::Backend::SQLite),
                         qel::test::backendName);

} // namespace
