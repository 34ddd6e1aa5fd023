/*
 * Builds the small settings dialog for the timed order update and carries its two values between
 * the screen and the stored transUpdateConf. The constructor reads the configuration and fills the
 * check box and the minutes field from it; the interval row is shown just while the box is ticked.
 * Saving works the other way round: it reduces the controls to an on/off flag and a number of
 * minutes, writes both in one call and closes once the write has succeeded. Cancel and Escape
 * close without writing.
 */
#include "TradeAutoSetWindow.h"

#include "settings/SettingsSaveNotice.h"
#include "trade/data/TransactionAcess.h"
#include "trade/kit/TradeListResources.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TradeAutoSetWindow::TradeAutoSetWindow(const QString &windowName, QWidget *parent)
    : BasicTipsWidget(windowName, parent)
{
    TradeListResources::ensureLoaded();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("TradeAutoSetWindow"));
    body->resize(400, 300);
    body->setMinimumSize(400, 300);
    auto *layout = new QVBoxLayout(body);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addStretch();
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->addStretch();
    auto *label = new QLabel(tr("自动更新："), body);
    label->setObjectName(QStringLiteral("label"));
    row->addWidget(label);
    m_updateCheck = new QCheckBox(tr("登录后自动更新订单"), body);
    m_updateCheck->setObjectName(QStringLiteral("updateCheck"));
    m_updateCheck->setChecked(true);
    row->addWidget(m_updateCheck);
    row->addStretch();
    layout->addLayout(row);
    // The interval row is a widget of its own, not just a layout, so that its labels and field can
    // be hidden in one call. onSaveWindow also reads its hidden state.
    m_timeset = new QWidget(body);
    m_timeset->setObjectName(QStringLiteral("timesetWidget"));
    auto *timeRow = new QHBoxLayout(m_timeset);
    timeRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    timeRow->setSpacing(6);
    timeRow->setContentsMargins(timeRow->contentsMargins().left(), 0, 0, 0);
    timeRow->addStretch();
    auto *every = new QLabel(tr("                     每隔"), m_timeset);
    every->setObjectName(QStringLiteral("label_2"));
    timeRow->addWidget(every);
    m_timeEdit = new QLineEdit(m_timeset);
    m_timeEdit->setObjectName(QStringLiteral("timeEdit"));
    m_timeEdit->setFixedSize(40, 26);
    timeRow->addWidget(m_timeEdit);
    auto *minutes = new QLabel(tr("分钟自动更新"), m_timeset);
    minutes->setObjectName(QStringLiteral("label_3"));
    timeRow->addWidget(minutes);
    timeRow->addStretch();
    layout->addWidget(m_timeset);
    layout->addStretch();
    body->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator{width:16px;height:16px;}"
        "QCheckBox::indicator:unchecked{image:url(:/Resource/CommodityManagerWindow/"
        "box-normal-unchecked.png);}"
        "QCheckBox::indicator:checked{image:url(:/Resource/CommodityManagerWindow/"
        "box-normal-checked.png);}"
        "QCheckBox::indicator:unchecked:hover{image:url(:/Resource/CommodityManagerWindow/"
        "box-hover.png);}"
        "QCheckBox,QLabel,QLineEdit{font-size:14px;color:#666666;}"
        "QLineEdit{border:1px solid #DDDDDD;}"));

    setTitleName(tr("自动更新设置"));
    addBodyWidget(body);
    // The validator alone would let a lone 0 stand while typing, as an intermediate value below
    // the range; onTextChanged removes it.
    m_timeEdit->setValidator(new QIntValidator(1, 99, m_timeEdit));
    m_timeEdit->setMaxLength(2);
    transUpdateConf conf;
    // The second argument gives the direction: false reads into conf, true in onSaveWindow writes
    // it out.
    TransactionAcess::getInstance()->readOrWriteConf(conf, false);
    if (conf.isAutoUpdate == 1) {
        m_updateCheck->setChecked(true);
        m_timeEdit->setText(QString::number(conf.sectionSize));
    } else {
        m_updateCheck->setChecked(false);
        m_timeset->hide();
    }
    // Connected once the stored values are in place, so loading them runs neither slot. clicked
    // also ignores setChecked and answers to the user alone.
    connect(
        m_updateCheck, &QCheckBox::clicked, this, &TradeAutoSetWindow::onUpdateCheckStatusChanged);
    connect(m_timeEdit, &QLineEdit::textChanged, this, &TradeAutoSetWindow::onTextChanged);
}

void TradeAutoSetWindow::onUpdateCheckStatusChanged(bool checked)
{
    m_timeset->setVisible(checked);
}

void TradeAutoSetWindow::onTextChanged(QString text)
{
    // Typing 0 and then 5 leaves 5, as the 0 is gone before the next key. clear() emits
    // textChanged again, and the isEmpty test ends that second call and keeps at(0) off an empty
    // string.
    if (!text.isEmpty() && text.at(0) == QLatin1Char('0'))
        m_timeEdit->clear();
}

void TradeAutoSetWindow::onSaveWindow()
{
    transUpdateConf conf;
    // An empty field gives 0 here, which the next test treats as switched off.
    const int minutes = m_timeEdit->text().toInt();
    // isHidden asks whether the row itself was hidden, whatever its parents show. Box ticked with
    // 30 in the field stores sectionSize 30 and isAutoUpdate 1; box ticked with an empty field
    // stores -1 and 0, just as an unticked box does.
    if (!m_timeset->isHidden() && m_updateCheck->isChecked() && minutes != 0) {
        conf.sectionSize = minutes;
        conf.isAutoUpdate = 1;
    } else {
        conf.sectionSize = -1;
        conf.isAutoUpdate = 0;
    }
    // Not in the store: the dialog stays with the merchant's choice, and says why.
    if (TransactionAcess::getInstance()->readOrWriteConf(conf, true) != 0) {
        SettingsSaveNotice::show(this, TransactionAcess::getInstance()->databasePath());
        return;
    }
    close();
}

void TradeAutoSetWindow::onCancelWindow()
{
    close();
}

void TradeAutoSetWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Takes the same way out as the cancel slot, so Escape writes nothing either.
        onCancelWindow();
        return;
    }
    BasicTipsWidget::keyPressEvent(event);
}
