/*
 * Registers the "tSchoolInfo" window with the main form; each launch opens a new modal school info
 * form on the main form's database.
 */
#include "modules/school/SchoolWindows.h"

#include "modules/school/TSchoolInfoForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

namespace qel::modules {

using namespace qel::core;

void InstallSchoolWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("tSchoolInfo"), [&mainForm] {
        LaunchModal(std::make_unique<TSchoolInfoForm>(mainForm.QELDatabase(), &mainForm));
    });
}

} // namespace qel::modules
