/*
 * Turns a line edit into a click-only field whose value comes from a button grid. The first pop-up
 * builds the grid from the stored range and frame, and later ones reuse it. The setters keep their
 * values and also pass them to an existing grid, so they work before or after that first pop-up. A
 * chosen button comes back as text, which is shown here and then emitted as a number.
 */
#include "TimeEditPopEdit.h"

#include "TimePopWidget.h"
#include "widgets/PopupCloser.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QGuiApplication>

#include <QMouseEvent>

TimeEditPopEdit::TimeEditPopEdit(QWidget *parent, int unit)
    : QLineEdit(parent)
    , m_unit(unit)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    // Chosen from its grid: it takes no typing, and so no paste.
    SingleLinePaste::setKind(this, SingleLinePaste::Kind::NoPaste);
}

TimeEditPopEdit::~TimeEditPopEdit()
{
    delete m_grid;
}

void TimeEditPopEdit::setCalendarPopWidget(QWidget *frame)
{
    m_frame = frame;
    if (m_grid)
        m_grid->setCalendarPopWidget(frame);
}

void TimeEditPopEdit::setDateTime(const QDateTime &min,
                                  const QDateTime &max,
                                  const QDateTime &current)
{
    m_min = min;
    m_max = max;
    m_current = current;
    if (m_grid)
        m_grid->setDateTime(min, max, current);
}

void TimeEditPopEdit::initControl()
{
    // A window of its own, but a child of the field: the calendar counts presses on it as its
    // own.
    m_grid = new TimePopWidget(this, m_unit);
    m_grid->setDateTime(m_min, m_max, m_current);
    m_grid->setCalendarPopWidget(m_frame);
    connect(m_grid,
            &TimePopWidget::signalTimeBtnClicked,
            this,
            &TimeEditPopEdit::onSignalTimeBtnClicked);
    auto *closer = new PopupCloser(m_grid, {this});
    connect(closer, &PopupCloser::closeRequested, m_grid, &QWidget::hide);
    // The grid stays on top of other windows, so it is hidden once the application is no longer
    // active. Using m_grid as context ends the connection with it.
    connect(qApp,
            &QGuiApplication::applicationStateChanged,
            m_grid,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    m_grid->hide();
            });
    m_grid->hide();
}

void TimeEditPopEdit::popTimeWidget()
{
    if (!m_grid)
        initControl();
    QPoint at = mapToGlobal(QPoint(-28, height()));
    // Sets the grid's bottom edge on the field's top: for a 20-pixel field at y 500 and an
    // 88-pixel grid, 520 - 20 - 88 = 412.
    at.setY(at.y() - height() - m_grid->height());
    m_grid->move(at);
    m_grid->show();
}

void TimeEditPopEdit::hideTimeWidget()
{
    if (m_grid)
        m_grid->hide();
}

void TimeEditPopEdit::onSignalTimeBtnClicked(const QString &number)
{
    setText(number);
    hideTimeWidget();
    // toInt() reads base 10, so "08" gives 8. Receivers find the new text set and the grid hidden.
    emit signalTimeSelect(number.toInt());
}

void TimeEditPopEdit::mousePressEvent(QMouseEvent *event)
{
    // Bypasses QLineEdit's handler, so a press neither places the cursor nor starts a selection.
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        popTimeWidget();
}

void TimeEditPopEdit::keyPressEvent(QKeyEvent *) { }
