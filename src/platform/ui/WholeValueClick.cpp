#include "platform/ui/WholeValueClick.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <utility>

namespace qel::ui {

namespace {

class WholeValueClick final : public QObject {
public:
    explicit WholeValueClick(QLineEdit& box) : QObject(&box), box_(box)
    {
        box.installEventFilter(this);
        // An editable drop-down takes the focus itself and hands it on to its box unseen.
        if (auto* combo = qobject_cast<QComboBox*>(box.parentWidget()); combo && combo->lineEdit() == &box)
            combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // The press that brought the focus places the caret after this; its release selects.
            clickedIn_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::FocusOut:
            clickedIn_ = false;
            break;
        case QEvent::MouseButtonRelease:
            if (std::exchange(clickedIn_, false) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                && !box_.hasSelectedText())
                box_.selectAll();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit& box_;
    bool clickedIn_ = false;
};

} // namespace

void selectWholeValueOnClick(QLineEdit& box)
{
    new WholeValueClick(box);
}

} // namespace qel::ui
