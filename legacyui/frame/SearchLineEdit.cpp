#include "SearchLineEdit.h"

#include "BarResources.h"
#include "SearchListDelegate.h"
#include "app/StorUsedHisData.h"
#include "homepage/UseHisAccess.h"
#include "homepage/UseHisWidget.h"
#include "widgets/PopupCloser.h"
#include "widgets/QCusToolTip.h"

#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QMutexLocker>
#include <QTimer>

namespace {

const int kRowRole = 33;
const char kPlaceholder[] = "搜索常用菜单、应用";

} // namespace

SearchLineEdit::SearchLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    BarResources::ensureLoaded();
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setStyleSheet(QStringLiteral("QLineEdit{background: #F8F8F8;border:none;color: #666666;}"));
    setPlaceholderText(QString::fromUtf8(kPlaceholder));
    {
        QMutexLocker locker(&PluginSet::mutex);
        if (!PluginSet::instance)
            PluginSet::instance = new PluginSet;
    }
    m_reader = UseHisAccess::getInstance();

    m_resultPopup = new QWidget(
        nullptr, Qt::CoverWindow | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_resultPopup->setObjectName(QStringLiteral("search_result_popup"));
    m_resultPopup->setAttribute(Qt::WA_TranslucentBackground);
    m_list = new QListWidget(m_resultPopup);
    m_list->setObjectName(QStringLiteral("search_result_list"));
    m_list->setStyleSheet(QStringLiteral(
        "QListView{color:#999999;border-style:none;border-width:9px;border-image: "
        "url(:/res_main/shadow/toraviassist.png);}QListView::item{color:#999999;height:32;}"
        "QListView::item:selected{background-color:#F6F6F6}QListView::item:hover{background-"
        "color:#F6F6F6}"));
    m_list->setItemDelegate(new SearchListDelegate(m_list));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_resultPopup->show();
    hideListWidget();

    connect(this, &QLineEdit::textChanged, this, &SearchLineEdit::popResult);
    connect(this, &QLineEdit::returnPressed, this, &SearchLineEdit::onReturnPressed);
    connect(this, &QLineEdit::textEdited, this, &SearchLineEdit::textCheck);
    connect(m_list, &QListWidget::itemPressed, this, &SearchLineEdit::selectResult);
    setFocusPolicy(Qt::ClickFocus);
    QTimer::singleShot(500, this, [this] { clearFocus(); });
}

SearchLineEdit::~SearchLineEdit()
{
    delete m_history.data();
    delete m_resultPopup;
}

UseHisWidget *SearchLineEdit::historyPopup() const
{
    return m_history.data();
}

bool SearchLineEdit::isHomePageSearch() const
{
    return property("homePageSearch").toString() == QLatin1String("hps");
}

void SearchLineEdit::hideListWidget()
{
    // Never hidden, only shrunk: showing it again would take the focus from the box.
    m_resultPopup->setFixedSize(1, 1);
}

void SearchLineEdit::popResult(QString text)
{
    if (text.isEmpty()) {
        hideListWidget();
        // The rows go with the text: neither Return nor the arrows reach a hidden listing.
        m_list->clear();
        m_results.clear();
        return;
    }
    closeHistory();
    m_list->clear();
    m_results = PluginSet::instance->getPluginList(text);
    for (int i = 0; i < m_results.size(); ++i) {
        const PluginSet::Plugin &entry = m_results.at(i);
        auto *item = new QListWidgetItem(QIcon(entry.icon), entry.name);
        item->setData(kRowRole, i);
        m_list->addItem(item);
    }
    m_list->setCurrentRow(0);
    const int parentWidth = parentWidget() ? parentWidget()->width() : 0;
    int popupWidth = parentWidth + 12;
    QPoint place = mapToGlobal(QPoint(-32, height()));
    if (popupWidth < 300) {
        popupWidth = 300;
        place = mapToGlobal(QPoint(-32, height() - 6));
    }
    m_resultPopup->move(place);
    m_resultPopup->setFixedWidth(popupWidth);
    const int popupHeight = 32 * m_list->count() + 18;
    m_resultPopup->setFixedHeight(popupHeight);
    m_list->setGeometry(0, 0, popupWidth, popupHeight);
}

int SearchLineEdit::getSelectedIndex() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void SearchLineEdit::keyPressEvent(QKeyEvent *event)
{
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    const int rows = m_list->count();
    if (rows >= 2 && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        const int selected = getSelectedIndex();
        int next;
        if (event->key() == Qt::Key_Down)
            next = (selected < 0 || selected == rows - 1) ? 0 : selected + 1;
        else
            next = (selected <= 0) ? rows - 1 : selected - 1;
        m_list->setCurrentRow(next);
    }
    QLineEdit::keyPressEvent(event);
}

void SearchLineEdit::selectResult(QListWidgetItem *item)
{
    if (!item)
        return;
    const int row = item->data(kRowRole).toInt();
    const bool known = row >= 0 && row < m_results.size();
    const PluginSet::Plugin entry = known ? m_results.at(row) : PluginSet::Plugin();
    hideListWidget();
    emit resultSelected();
    clear();
    if (known)
        PluginSet::instance->execPlugin(entry);
}

void SearchLineEdit::onReturnPressed()
{
    // An empty box searched nothing: it leaves no empty key in the history.
    if (!text().isEmpty())
        StorUsedHisData::getInstance()->addSearchKey(text());
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (!selected.isEmpty())
        selectResult(selected.first());
}

void SearchLineEdit::textCheck(QString new_text)
{
    Q_UNUSED(new_text)
    controlHisWidget();
}

void SearchLineEdit::focusInEvent(QFocusEvent *event)
{
    setPlaceholderText(QString());
    controlHisWidget();
    QLineEdit::focusInEvent(event);
}

void SearchLineEdit::focusOutEvent(QFocusEvent *event)
{
    setPlaceholderText(QString::fromUtf8(kPlaceholder));
    QLineEdit::focusOutEvent(event);
}

void SearchLineEdit::mousePressEvent(QMouseEvent *event)
{
    // Kept from the line edit's own handling, so a click does not move the text cursor.
    Q_UNUSED(event)
    controlHisWidget();
}

void SearchLineEdit::hideEvent(QHideEvent *event)
{
    if (m_history && !hasFocus() && !m_history->geometry().contains(QCursor::pos()))
        closeHistory();
    hideListWidget();
    QLineEdit::hideEvent(event);
}

void SearchLineEdit::controlHisWidget()
{
    if (!isHomePageSearch())
        return;
    if (!text().isEmpty()) {
        closeHistory();
        return;
    }
    if (m_history && m_history->isVisible()) {
        m_history->raise();
        return;
    }
    initHisWidget();
    activateWindow();
}

void SearchLineEdit::initHisWidget()
{
    if (m_history && !m_history->isVisible())
        closeHistory();
    auto *popup = new UseHisWidget(nullptr);
    popup->setObjectName(QStringLiteral("search_history_popup"));
    m_history = popup;
    connect(popup, &UseHisWidget::closeOp, this, [this] {
        closeHistory();
        if (QWidget *owner = parentWidget()) {
            owner->activateWindow();
            owner->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(popup, &UseHisWidget::hisKey, this, [this](const QString &key) { setText(key); });
    connect(popup, &UseHisWidget::warningHint, this, &SearchLineEdit::warningHint);
    // Closes on a press outside, Escape, or when the box goes away with its page.
    auto *closer = new PopupCloser(popup, {this});
    connect(closer, &PopupCloser::closeRequested, this, &SearchLineEdit::closeHistory);
    UseHisDataStr data;
    m_reader->getUseHisData(data);
    popup->setData(data);
    if (data.usedKeys.isEmpty() && data.usedMenus.isEmpty() && data.usedApps.isEmpty())
        return;
    popup->move(mapToGlobal(QPoint(-48, height())));
    popup->setFixedWidth((parentWidget() ? parentWidget()->width() : width()) + 16);
    popup->show();
}

void SearchLineEdit::closeHistory()
{
    if (!m_history)
        return;
    UseHisWidget *popup = m_history.data();
    m_history = nullptr;
    popup->close();
}

void SearchLineEdit::hidePopWidget(QPoint cur_point)
{
    if (hasFocus())
        return;
    hideListWidget();
    hideHisWidget(cur_point);
}

void SearchLineEdit::hideHisWidget(QPoint cur_point)
{
    if (!m_history || hasFocus())
        return;
    if (!m_history->geometry().contains(cur_point))
        closeHistory();
}

void SearchLineEdit::warningHint()
{
    // Beside the history pop-up, whose entry the warning is about.
    QCusToolTip *toast = QCusToolTip::getInstance();
    toast->setIconLabel(QCusToolTip::WARING_TYPE);
    QPoint place = mapToGlobal(QPoint(0, height()));
    if (m_history)
        place = m_history->geometry().topLeft()
            + QPoint((m_history->width() - toast->width()) / 2, 20);
    toast->setShowText(place, QStringLiteral("应用不存在"), 3000);
}
