/*
 * Runs a search box with two pop-ups that take turns: catalogue matches while there is text, the
 * search history while there is none. Each text change goes through popResult, which closes the
 * history, queries PluginSet and fills the list; Return or a press on a row then goes through
 * selectResult, which empties the box and opens the entry. The list is built by a timer a second
 * after construction, so code that touches it must cope with its absence. The history pop-up is
 * made anew for each showing and held in a QPointer.
 */
#include "SearchLineEditNew.h"

#include "AdjustSearchWidget.h"
#include "SearchListDelegateNew.h"
#include "WorkbenchWidgetLayerManager.h"
#include "app/StorUsedHisData.h"
#include "homepage/UseHisAccess.h"
#include "homepage/UseHisWidget.h"
#include "widgets/PopupCloser.h"
#include "widgets/QCusToolTip.h"

#include <QCursor>
#include <QDebug>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

namespace {

// Holds an item's index into m_results, which is how a pressed row finds its catalogue entry.
const int kRowRole = Qt::UserRole + 1;
const char kPlaceholder[] = "搜索常用菜单、应用";

} // namespace

SearchLineEditNew::SearchLineEditNew(QWidget *parent)
    : QLineEdit(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setStyleSheet(QStringLiteral("QLineEdit{background: #F8F8F8;border:none;color: #666666;}"));
    setPlaceholderText(QString::fromUtf8(kPlaceholder));
    connect(this, &QLineEdit::textChanged, this, &SearchLineEditNew::popResult);
    PluginSet::getInstance();
    m_reader = UseHisAccess::getInstance();
    QTimer::singleShot(1000, this, &SearchLineEditNew::initSearchWidget);
}

SearchLineEditNew::~SearchLineEditNew()
{
    // The results pop-up is a window without a parent, so nothing else in this class's object tree
    // frees it; the list is its child and goes with it.
    delete m_resultPopup;
    if (m_history) {
        // The placer is told to let go of the pop-up before it is deleted. Reading the QPointer
        // again afterwards gives null if the pop-up died in that call, and deleting null does
        // nothing.
        if (m_placer)
            m_placer->closeWidget(m_historyId);
        delete m_history.data();
    }
}

void SearchLineEditNew::initSearchWidget()
{
    // A second call must stop here, or the signals below would be connected twice and each Return
    // handled twice.
    if (m_resultPopup)
        return;
    m_resultPopup = new QWidget(
        nullptr, Qt::CoverWindow | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_resultPopup->setObjectName(QStringLiteral("search_result_popup"));
    m_resultPopup->setAttribute(Qt::WA_TranslucentBackground);
    // The list comes and goes while the merchant types: it never takes the keyboard.
    m_resultPopup->setAttribute(Qt::WA_ShowWithoutActivating);
    m_list = new QListWidget(m_resultPopup);
    m_list->setObjectName(QStringLiteral("search_result_list"));
    m_list->setStyleSheet(QStringLiteral(
        "QListView{color:#999999;border-style:none;border-width:9px;border-image: "
        "url(:/res_main/shadow/toraviassist.png);}QListView::item{color:#999999;height:32;}"
        "QListView::item:selected{background-color:#F6F6F6}QListView::item:hover{background-"
        "color:#F6F6F6}"));
    // The view does not take ownership of a delegate, so the box is its parent and frees it.
    m_list->setItemDelegate(new SearchListDelegateNew(this));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->show();
    shrinkResults();
    connect(this, &QLineEdit::returnPressed, this, &SearchLineEditNew::onReturnPressed);
    connect(this, &QLineEdit::textEdited, this, &SearchLineEditNew::textCheck);
    connect(m_list, &QListWidget::itemPressed, this, &SearchLineEditNew::selectResult);
    setFocusPolicy(Qt::ClickFocus);
    QTimer::singleShot(500, this, [this] { clearFocus(); });
}

// Shrunk and hidden: a shrunk pop-up left on screen draws a dot of its frame beside the box.
void SearchLineEditNew::shrinkResults()
{
    if (!m_resultPopup)
        return;
    m_resultPopup->setFixedSize(1, 1);
    m_resultPopup->hide();
}

void SearchLineEditNew::popResult(QString text)
{
    if (text.isEmpty()) {
        shrinkResults();
        return;
    }
    // Done before the list check, so text typed before the list exists still closes the history.
    closeHistory();
    if (!m_list)
        return;
    m_list->clear();
    m_results = PluginSet::getInstance()->getPluginList(text);
    for (int i = 0; i < m_results.size(); ++i) {
        const PluginSet::Plugin &entry = m_results.at(i);
        auto *item = new QListWidgetItem(QIcon(entry.icon), entry.name, m_list);
        item->setData(kRowRole, i);
    }
    // Preselects the best-placed row, so Return opens the first match without any arrow key.
    m_list->setCurrentRow(0);
    // The pop-up is a top-level window, so it is placed in screen coordinates.
    QPoint place = mapToGlobal(QPoint(-32, height()));
    int width = parentWidget() ? parentWidget()->width() + 12 : 300;
    // A parent 400 wide gives 412; one 250 wide gives 262, which is raised to 300 and placed 6
    // pixels higher.
    if (width < 300) {
        width = 300;
        place = mapToGlobal(QPoint(-32, height() - 6));
    }
    // Rows are 32 high and the style's border takes 9 above and 9 below: three matches give 3 * 32
    // + 18 = 114, none gives 18.
    const int popupHeight = m_results.size() * 32 + 18;
    m_resultPopup->setFixedSize(width, popupHeight);
    m_resultPopup->move(place);
    m_list->setGeometry(0, 0, width, popupHeight);
    m_resultPopup->show();
}

int SearchLineEditNew::getSelectedIndex() const
{
    if (!m_list)
        return -1;
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

// The list never has the focus, so the box moves the selection for it. It wraps round: with three
// rows, Down from row 2 goes to 0 and Up from row 0 goes to 2. With nothing selected, Down takes
// the first row and Up the last.
void SearchLineEditNew::keyPressEvent(QKeyEvent *event)
{
    const int rows = m_list ? m_list->count() : 0;
    if (rows >= 2 && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        const int selected = getSelectedIndex();
        int next;
        if (event->key() == Qt::Key_Down)
            next = (selected < 0 || selected == rows - 1) ? 0 : selected + 1;
        else
            next = (selected <= 0) ? rows - 1 : selected - 1;
        m_list->clearSelection();
        m_list->setCurrentRow(next);
    }
    QLineEdit::keyPressEvent(event);
}

void SearchLineEditNew::onReturnPressed()
{
    // An emptied box has nothing to search: no empty key, no row of an old listing.
    if (text().isEmpty() || !m_list)
        return;
    // The text must be stored before selectResult, which clears the box. It is stored even when
    // nothing matched.
    StorUsedHisData::getInstance()->addSearchKey(text());
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (!selected.isEmpty())
        selectResult(selected.first());
}

void SearchLineEditNew::selectResult(QListWidgetItem *item)
{
    if (!item)
        return;
    const int row = item->data(kRowRole).toInt();
    // Copied before the signal and clear(), whose handlers may run code that changes the results;
    // value() yields a default entry for a row out of range, and the check below keeps that from
    // being opened.
    const PluginSet::Plugin entry = m_results.value(row);
    shrinkResults();
    emit resultSelected();
    clear();
    if (row >= 0 && row < m_results.size())
        PluginSet::getInstance()->execPlugin(entry);
}

// Connected to textEdited, which setText() and clear() do not emit: emptying the box by hand
// brings the history back, while the clear() after a selection does not.
void SearchLineEditNew::textCheck(QString new_text)
{
    Q_UNUSED(new_text)
    controlHisWidget();
}

void SearchLineEditNew::mousePressEvent(QMouseEvent *event)
{
    // A box that already has the focus gets no new focus event, so the press itself is what brings
    // back a closed history.
    controlHisWidget();
    QLineEdit::mousePressEvent(event);
}

void SearchLineEditNew::focusInEvent(QFocusEvent *event)
{
    setPlaceholderText(QString());
    QLineEdit::focusInEvent(event);
}

void SearchLineEditNew::focusOutEvent(QFocusEvent *event)
{
    setPlaceholderText(QString::fromUtf8(kPlaceholder));
    // Reaches closeHistory through the closeOp connection made in initHisWidget.
    if (m_history)
        emit m_history->closeOp();
    QLineEdit::focusOutEvent(event);
}

void SearchLineEditNew::controlHisWidget()
{
    // The history belongs to boxes that carry this dynamic property; in others the call has no
    // effect. An existing pop-up is left as it is, so repeated clicks do not stack new ones.
    if (property("homePageSearch").toString() != QLatin1String("hps"))
        return;
    if (!text().isEmpty())
        closeHistory();
    else if (!m_history)
        initHisWidget();
}

void SearchLineEditNew::initHisWidget()
{
    m_placer = WorkbenchWidgetLayerManager::getInstance()->getWidgetHandle(
        WorkbenchWidgetLayerManager::WorkbenchMainWindow);
    if (!m_placer)
        return;
    auto *popup = new UseHisWidget(nullptr);
    m_history = popup;
    m_historyId = m_placer->setWidget(popup, QPoint(120, -8));
    connect(popup, &UseHisWidget::closeOp, this, [this] {
        if (m_history)
            qDebug() << "u his : " << m_history.data();
        closeHistory();
    });
    // Setting the text fires textChanged, so popResult closes this history and lists the matches
    // for the chosen key.
    connect(popup, &UseHisWidget::hisKey, this, [this](const QString &key) { setText(key); });
    connect(popup, &UseHisWidget::warningHint, this, &SearchLineEditNew::warningHint);
    auto *closer = new PopupCloser(popup, {this});
    connect(closer, &PopupCloser::closeRequested, this, &SearchLineEditNew::closeHistory);
    UseHisDataStr data;
    m_reader->getUseHisData(data);
    popup->setData(data);
    // With nothing to show the pop-up stays hidden, yet m_history is set, so no other is built
    // until closeHistory runs.
    if (!data.usedKeys.isEmpty() || !data.usedMenus.isEmpty() || !data.usedApps.isEmpty()) {
        // The pop-up was made without a parent, so it has one here only if the placer gave it one.
        // A parent 1200 wide gives a width of 1020.
        if (popup->parentWidget())
            popup->setFixedWidth(popup->parentWidget()->width() - 180);
        popup->show();
    }
}

void SearchLineEditNew::closeHistory()
{
    if (!m_history)
        return;
    UseHisWidget *popup = m_history;
    // Cleared before the calls below, so if closing raises closeOp again, the nested call ends at
    // the check above.
    m_history = nullptr;
    if (m_placer)
        m_placer->closeWidget(m_historyId);
    m_historyId = -1;
    popup->close();
}

void SearchLineEditNew::closePopups()
{
    shrinkResults();
    closeHistory();
}

// While the box has the focus both pop-ups stay, wherever the point is.
void SearchLineEditNew::hidePopWidget(QPoint cur_point)
{
    if (hasFocus())
        return;
    shrinkResults();
    hideHisWidget(cur_point);
}

void SearchLineEditNew::hideHisWidget(QPoint cur_point)
{
    if (!m_history || hasFocus())
        return;
    // cur_point is in screen coordinates, so the pop-up's rectangle is mapped to the screen too. A
    // point inside it leaves the history open.
    const QRect onScreen(m_history->mapToGlobal(QPoint(0, 0)), m_history->size());
    if (!onScreen.contains(cur_point))
        closeHistory();
}

void SearchLineEditNew::hideEvent(QHideEvent *event)
{
    hideHisWidget(QCursor::pos());
    // Being a separate window, the results would stay on screen after the box is hidden.
    shrinkResults();
    QLineEdit::hideEvent(event);
}

void SearchLineEditNew::warningHint()
{
    QCusToolTip *toast = QCusToolTip::getInstance();
    const int popupX = m_history ? m_history->x() : 0;
    const int x = popupX + (toast->width() + width()) / 2;
    const int y = this->y() + height() / 3;
    toast->setShowText(
        mapToGlobal(QPoint(x, y)), QStringLiteral("应用不存在"), 3000, QCusToolTip::WARING_TYPE);
}
