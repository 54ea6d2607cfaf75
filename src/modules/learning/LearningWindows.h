#pragma once

// The learning window that the main window opens: Tools > "&Christian Learning" (also start-up
// function 10), and the opener on one person for the interest file's "View" button.

#include <QtGlobal>

class QWidget;
namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

void InstallLearningWindows(qel::core::TQELMainForm& mainForm);
// Shows the learning window modally, started on the person with that "Indiv ID Num".
void OpenLearningOnPerson(QWidget* owner, qint32 indivId);

} // namespace qel::modules
