/*
 * Builds a frameless column chooser in code, loads its ticks from a settings file and writes them
 * back on confirmation. The constructor's order matters: the boxes are made, a missing file gets
 * its defaults, the file is read into m_stored, and only then are the ticks set. Box, key and
 * state share one index throughout. A click on a box ends in setConfirmButtonStyle(), which passes
 * the ticks to the Setup's changed function; confirming asks that function again before it saves
 * and calls the subclass's emitChange().
 */
#include "UserDefineListDialog.h"

#include "SkinChannel.h"
#include "app/SettingKeys.h"
#include "widgets/WidgetResources.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {
const char kActiveConfirm[]
    = "QPushButton#pushButton_confirm{background-color:qlineargradient(x1:0, y1:0, x2:1, y2:0, "
      "stop:0 #009AFF, stop:1 #0066FF);color:#FFFFFF;font-size:12px;border-radius:4px;}";
const char kIdleConfirm[] = "QPushButton#pushButton_confirm{background:#DDDDDD;color:#FFFFFF;"
                            "font-size:12px;border-radius:4px;}";
} // namespace

// The Setup's changed function is already called in here, so the pointer must be set, and the
// function cannot count on a finished subclass object.
UserDefineListDialog::UserDefineListDialog(const Setup &setup, QWidget *parent)
    : QWidget(parent)
    , m_setup(setup)
{
    WidgetResources::ensureLoaded();
    buildForm();
    setWindowModality(Qt::ApplicationModal);
    initStyle();
    initconfig();
    initData();
    initCheckBoxStatus();
    m_shadow.setImage(QStringLiteral(":/res_main/shadow/tray_shadow.png"), QPoint(45, 45));
    // The skin service above the kit publishes every new skin on the kit's channel.
    changeTitleSkin(SkinChannel::instance()->current());
    connect(SkinChannel::instance(),
            &SkinChannel::skinSetting,
            this,
            &UserDefineListDialog::changeTitleSkin);
}

// The object names tie the form together: connectSlotsByName() pairs the buttons with the
// on_..._clicked slots by name, and the style sheets select by name. It runs last because it finds
// only children that already exist.
void UserDefineListDialog::buildForm()
{
    setObjectName(m_setup.objectName);
    resize(390, 381);
    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("top"));
    m_top->setGeometry(20, 20, 350, 36);
    m_title = new QLabel(m_top);
    m_title->setObjectName(QStringLiteral("label"));
    m_title->setGeometry(10, 10, 131, 16);
    auto *close = new QPushButton(m_top);
    close->setObjectName(QStringLiteral("sysClose_2"));
    close->setGeometry(320, 8, 20, 20);
    close->setToolTip(QStringLiteral("关闭"));
    close->setFocusPolicy(Qt::NoFocus);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget"));
    body->setGeometry(20, 56, 350, 264);
    const int rows[] = {16, 46, 76, 106, 136, 166, 196, 226};
    for (int i = 0; i < m_setup.texts.size(); ++i) {
        auto *box = new QCheckBox(m_setup.texts.at(i), body);
        box->setObjectName(QStringLiteral("checkBox_%1").arg(i));
        // Box 0 has the top row to itself; after it odd boxes go left and even ones right. Box 3
        // gives (3 + 1) / 2 = row 2 at x 20, box 4 gives 5 / 2 = row 2 at x 180.
        const int row = i == 0 ? 0 : (i + 1) / 2;
        const int x = (i == 0 || i % 2 == 1) ? 20 : 180;
        // The eight rows hold fifteen boxes. Box 15 would ask for row 8; qMin keeps the index
        // inside the array, but puts it in the place of box 13.
        box->setGeometry(x, rows[qMin(row, 7)], 150, 20);
        m_CheckBoxlist.append(box);
    }
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget_2"));
    bar->setGeometry(20, 320, 350, 51);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 20, 0);
    layout->addStretch();
    m_confirm = new QPushButton(QStringLiteral("确定"), bar);
    m_confirm->setObjectName(QStringLiteral("pushButton_confirm"));
    m_confirm->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), bar);
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    for (QPushButton *button : {m_confirm, cancel}) {
        button->setFixedSize(90, 30);
        button->setCursor(Qt::PointingHandCursor);
        layout->addWidget(button);
    }
    QMetaObject::connectSlotsByName(this);
}

void UserDefineListDialog::initStyle()
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("自定义列表展示信息"));
    m_title->setText(QStringLiteral("自定义列表展示信息"));
    setStyleSheet(
        QStringLiteral(
            "QLabel#label{font-family:MicrosoftYaHei;font-size:12px;font-weight:bold;color:#FFFFFF;"
            "}"
            "QPushButton#sysClose_2{border-image:url(:/Resource/Common/b_close.png);}"
            "QPushButton#sysClose_2:hover,QPushButton#sysClose_2:pressed{border-image:url(:/"
            "Resource/Common/b_close_hover.png);}"
            "QWidget#widget{background:#FFFFFF;}"
            "QCheckBox{font-family:MicrosoftYaHei;font-size:12px;color:#666666;}"
            "QCheckBox::indicator{width:14px;height:14px;}"
            "QCheckBox::indicator:unchecked{image:url(:/Resource/TradeManagerWindow/"
            "checkbox_normal.png);}"
            "QCheckBox::indicator:checked{image:url(:/Resource/TradeManagerWindow/"
            "checkbox_check.png);}"
            "QCheckBox::indicator:checked:disabled{image:url(:/Resource/TradeManagerWindow/"
            "checkbox_disable_check.png);}"
            "QWidget#widget_2{background:#FFFFFF;border-top:1px solid #eeeeee;"
            "border-bottom-left-radius:4px;border-bottom-right-radius:4px;}"
            "QPushButton#pushButton_cancel{background:#FFFFFF;border:1px solid "
            "#dddddd;color:#666666;"
            "font-size:12px;border-radius:4px;}")
        + QLatin1String(kIdleConfirm));
}

void UserDefineListDialog::initconfig()
{
    // An existing file is left alone, even if it lacks some of the keys. Without one, every key
    // starts as 1, a ticked box.
    if (QFileInfo::exists(m_setup.file))
        return;
    SettingsFile settings(m_setup.file);
    for (const QString &key : qAsConst(m_setup.keys))
        settings.setColumnState(key, 1);
}

void UserDefineListDialog::initData()
{
    // If the defaults did not reach the disk there is still no file; m_stored then stays empty and
    // the boxes that are not fixed start unticked.
    if (!QFileInfo::exists(m_setup.file))
        return;
    const SettingsFile settings(m_setup.file);
    for (const QString &key : qAsConst(m_setup.keys))
        m_stored.append(settings.columnState(key));
}

void UserDefineListDialog::initCheckBoxStatus()
{
    for (int i = 0; i < m_CheckBoxlist.size(); ++i) {
        QCheckBox *box = m_CheckBoxlist.at(i);
        if (m_setup.fixedBoxes.contains(i)) {
            box->setChecked(true);
            box->setEnabled(false);
        } else {
            // m_stored has one entry per key, so an extra last box without a key falls back to 0
            // and starts unticked.
            box->setChecked(m_stored.value(i, 0) == 1);
        }
        // clicked comes from the user's action and not from setChecked(), so the slots can set
        // other boxes without calling each other again.
        if (i == 0)
            connect(box, &QCheckBox::clicked, this, &UserDefineListDialog::onFullClicked);
        else
            connect(box, &QCheckBox::clicked, this, &UserDefineListDialog::onBoxClicked);
    }
    setConfirmButtonStyle();
}

void UserDefineListDialog::onFullClicked(bool bchecked)
{
    for (int i = 0; i < m_CheckBoxlist.size(); ++i) {
        if (!m_setup.fixedBoxes.contains(i))
            m_CheckBoxlist.at(i)->setChecked(bchecked);
    }
    setConfirmButtonStyle();
}

void UserDefineListDialog::onBoxClicked(bool checked)
{
    if (checked) {
        bool all = true;
        // Box 0 is the one being decided and box 1 has no say: once boxes 2 and up are ticked, box
        // 0 is ticked with them. Unticking a single box clears it again.
        for (int i = 2; i < m_CheckBoxlist.size(); ++i)
            all = all && m_CheckBoxlist.at(i)->isChecked();
        if (all)
            m_CheckBoxlist.first()->setChecked(true);
    } else {
        m_CheckBoxlist.first()->setChecked(false);
    }
    setConfirmButtonStyle();
}

QList<int> UserDefineListDialog::currentStates() const
{
    QList<int> states;
    for (QCheckBox *box : m_CheckBoxlist)
        states.append(box->isChecked() ? 1 : 0);
    return states;
}

void UserDefineListDialog::setConfirmButtonStyle()
{
    // Only the colours change. The idle button stays enabled, and a click on it closes the window
    // without saving.
    m_confirmActive = m_setup.changed(currentStates());
    m_confirm->setStyleSheet(QLatin1String(m_confirmActive ? kActiveConfirm : kIdleConfirm));
}

void UserDefineListDialog::on_pushButton_confirm_clicked()
{
    const QList<int> states = currentStates();
    for (int i = 0; i < states.size(); ++i)
        qDebug() << "UserDefineListDialog: box" << i << states.at(i);
    if (m_setup.changed(states)) {
        SettingsFile settings(m_setup.file);
        // Stops at the shorter list: with 15 boxes and 14 keys, states 0 to 13 are stored and the
        // last box is not.
        for (int j = 0; j < states.size() && j < m_setup.keys.size(); ++j)
            settings.setColumnState(m_setup.keys.at(j), states.at(j));
        settings.sync();
        // Comes after the states are stored, so that a receiver that reads the file again finds
        // the new ones.
        emitChange();
    }
    close();
}

void UserDefineListDialog::showBelow(const QWidget *button)
{
    if (button) {
        const QRect area = button->screen()->availableGeometry();
        QPoint at = button->mapToGlobal(QPoint(0, button->height()));
        // bottom() is the last row inside the area, hence the + 1. On a screen area 1040 high, a
        // button at y 700 that is 30 high puts the window at 730; 730 + 381 = 1111 does not fit,
        // so it goes above, to 700 - 381 = 319.
        if (at.y() + height() > area.bottom() + 1)
            at.setY(button->mapToGlobal(QPoint(0, 0)).y() - height());
        // Pushes the window back inside the screen area: 1920 wide, it allows x up to 1920 - 390 =
        // 1530. The vertical bound matters when there is room neither below nor above the button.
        at.setX(qBound(area.left(), at.x(), area.right() + 1 - width()));
        at.setY(qBound(area.top(), at.y(), area.bottom() + 1 - height()));
        move(at);
    }
    show();
}

void UserDefineListDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is the cancel button, as in every dialog of the program.
    if (event->key() == Qt::Key_Escape) {
        on_pushButton_cancel_clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void UserDefineListDialog::on_pushButton_cancel_clicked()
{
    close();
}

void UserDefineListDialog::on_sysClose_2_clicked()
{
    close();
}

void UserDefineListDialog::changeTitleSkin(HomeFrameDataStr::skinColorStr colorStr)
{
    // The title row has a style sheet of its own, so a new skin leaves the rest of the form
    // untouched. The #top selector keeps the gradient off the label and the close button inside
    // it.
    m_top->setStyleSheet(
        QStringLiteral("QWidget#top{background-color:qlineargradient(spread:pad, x1:0, y1:0, "
                       "x2:1, y2:0, stop:0 %1, stop:1 %2);border-top-left-radius:4px;"
                       "border-top-right-radius:4px;}")
            .arg(colorStr.colorNumberBegin, colorStr.colorNumberEnd));
}

void UserDefineListDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // At 390 x 381 this spans 14 to 375 across and 14 to 376 down, 6 pixels beyond the child
    // widgets on each side. Moving those in buildForm() means adjusting these margins too.
    m_shadow.draw(&painter, QRect(QPoint(14, 14), QPoint(width() - 15, height() - 5)));
}
