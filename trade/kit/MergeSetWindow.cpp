/*
 * Shows a modal dialog with a yes/no choice for merging orders and keeps the answer in the
 * account's settings file. openWindow creates the dialog or raises the one already open, and the
 * constructor presets the radio buttons from IsMergeOrder. Saving a changed choice reports it,
 * stores it and then notifies the rest of the program through ControlManagerClass. Each way of
 * closing runs through reject, where m_saved decides whether the merge rules are queried again.
 */
#include "MergeSetWindow.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "app/SettingKeys.h"
#include "services/WindowManager.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/data/TradeMergeRules.h"

#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// openWindow both looks the window up and creates it under this name; if the two differed, an open
// dialog would not be found again.
const char kWindowName[] = "TradeMergeSetWindow";

// The # selectors match object names given in the constructor and by footButton, so renaming a
// widget there drops its style without an error.
const char kStyle[]
    = "QLabel,QRadioButton{font-size:12px;color:#666666;}"
      "QLabel#tiplabel{padding-left:22px;padding-right:22px;}"
      "QRadioButton::indicator{width:16px;height:16px;}"
      "QRadioButton::indicator:unchecked{image:url(:/Resource/CommodityManagerWindow/"
      "check-normal.png);}"
      "QRadioButton::indicator:checked{image:url(:/Resource/CommodityManagerWindow/checked.png);}"
      "QRadioButton::indicator:unchecked:hover{image:url(:/Resource/CommodityManagerWindow/"
      "check-hover.png);}"
      "QWidget#bottomWidget{background:#FFFFFF;border-top:1px solid #eeeeee;}"
      "QPushButton#saveBtn{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #009AFF,"
      "stop:1 #0066FF);color:#FFFFFF;font-size:12px;border:none;border-radius:4px;}"
      "QPushButton#saveBtn:hover{background:#0066FF;}"
      "QPushButton#cancelBtn{background:#FFFFFF;border:1px solid #DDDDDD;color:#666666;"
      "font-size:12px;border-radius:2px;}"
      "QPushButton#cancelBtn:hover{color:#0066FF;border-color:#0066FF;}"
      "QPushButton#saveBtn:disabled,QPushButton#cancelBtn:disabled{background:#F0F0F0;"
      "border:1px solid #DDDDDD;color:#BBBBBB;}";

void reportSave(bool merge)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                        QStringLiteral("HBSZ"),
                                                        merge ? QStringLiteral("JY02080001")
                                                              : QStringLiteral("JY02080002"),
                                                        QStringLiteral("交易-三个月内订单"),
                                                        QJsonObject());
}

// "PageInfo/commoninfo.ini" of the account, its folder made when missing; empty without an
// account, so that nothing lands at the file system's root.
QString settingsFile()
{
    const QString userDir = CommonData::getInstance()->getCurUserDir();
    if (userDir.isEmpty())
        return QString();
    // The folder is created before the path is handed out, so setMergeOrder can write the file on
    // an account's first use.
    CommonMethod::getInstance()->createCustomPath(
        {SettingKeys::folderOf(SettingKeys::File::PageInfo)}, userDir);
    return SettingKeys::pathIn(userDir, SettingKeys::File::PageInfo);
}

QString ruleText()
{
    QStringList names;
    // A QMap is walked in key order, so the names appear sorted by their keys. Two values A and B
    // are joined as "A、B" and put in place of %1; an empty map leaves that place empty.
    const QMap<QString, QVariant> rules = TradeMergeRules::getInstance()->getTradeMergeRulesMap();
    for (auto it = rules.cbegin(); it != rules.cend(); ++it)
        names.append(it.value().toString());
    return QStringLiteral("合并规则：订单列表中，%1相同的订单合并在一起展示，可用于合并发货")
        .arg(names.join(QStringLiteral("、")));
}

QPushButton *titleButton(const char *name, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(20, 20);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setIconSize(QSize(30, 30));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them, here minimise or close.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QPushButton *footButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(90, 30);
    button->setCursor(Qt::PointingHandCursor);
    // Without this, Enter could trigger save or cancel merely because the button had the focus or
    // came first.
    button->setAutoDefault(false);
    return button;
}

} // namespace

MergeSetWindow::MergeSetWindow(const QString &windowName, QWidget *parent)
    : BasicWindow(windowName, parent)
{
    setObjectName(QStringLiteral("MergeSetWindow"));
    resize(366, 193);
    setFixedWidth(366);
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setShadowFramePainted(true);
    // Appended, so that rules already set on the window by its base class stay in force.
    setStyleSheet(styleSheet() + QLatin1String(kStyle));
    loadStyleSheet(QStringLiteral("Common"));

    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout"));
    root->setSpacing(16);
    root->setContentsMargins(8, 8, 8, 8);

    auto *titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    titleRow->setSpacing(10);
    titleRow->setContentsMargins(10, 0, 10, 0);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFixedHeight(36);
    titleRow->addWidget(m_titleLabel);
    titleRow->addStretch();
    m_sysMin = titleButton("sysMin", QStringLiteral("最小化"), this);
    m_sysClose = titleButton("sysClose", QStringLiteral("关闭"), this);
    titleRow->addWidget(m_sysMin);
    titleRow->addWidget(m_sysClose);
    root->addLayout(titleRow);

    auto *questionRow = new QHBoxLayout;
    questionRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    questionRow->setSpacing(12);
    // Read first because setContentsMargins replaces all four values; the right margin keeps what
    // the style gave the layout.
    const QMargins defaults = questionRow->contentsMargins();
    questionRow->setContentsMargins(24, 6, defaults.right(), 0);
    auto *label = new QLabel(QStringLiteral("是否合并："), this);
    label->setObjectName(QStringLiteral("label"));
    questionRow->addWidget(label);
    m_okBtn = new QRadioButton(QStringLiteral("是"), this);
    m_okBtn->setObjectName(QStringLiteral("okBtn"));
    m_noBtn = new QRadioButton(QStringLiteral("否"), this);
    m_noBtn->setObjectName(QStringLiteral("noBtn"));
    questionRow->addWidget(m_okBtn);
    questionRow->addWidget(m_noBtn);
    questionRow->addStretch();
    root->addLayout(questionRow);

    m_tipLabel = new QLabel(this);
    m_tipLabel->setObjectName(QStringLiteral("tiplabel"));
    m_tipLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tipLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tipLabel->setWordWrap(true);
    // The rule names come from the server.
    m_tipLabel->setTextFormat(Qt::PlainText);
    root->addWidget(m_tipLabel);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setFixedHeight(46);
    // Lets a plain QWidget paint the white background and top border that kStyle defines for
    // bottomWidget.
    bottom->setAttribute(Qt::WA_StyledBackground);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setObjectName(QStringLiteral("horizontalLayout"));
    bottomRow->setSpacing(6);
    const QMargins bottomDefaults = bottomRow->contentsMargins();
    bottomRow->setContentsMargins(bottomDefaults.left(), 0, bottomDefaults.right(), 0);
    bottomRow->addStretch();
    m_saveBtn = footButton("saveBtn", QStringLiteral("保存"), bottom);
    m_cancelBtn = footButton("cancelBtn", QStringLiteral("取消"), bottom);
    bottomRow->addWidget(m_saveBtn);
    bottomRow->addWidget(m_cancelBtn);
    root->addWidget(bottom);

    setTitleName(QStringLiteral("合并设置"));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_okBtn, 0);
    m_group->addButton(m_noBtn, 1);
    // One of the two buttons is checked from the start, and the exclusive group keeps it so;
    // onSaveBtnClicked can therefore read m_okBtn alone and take unchecked as "否".
    if (IsMergeOrder())
        m_okBtn->setChecked(true);
    else
        m_noBtn->setChecked(true);
    // The rules are read once, here; a dialog that is already open does not follow later changes
    // to the map.
    m_tipLabel->setText(ruleText());

    connect(m_sysMin, &QPushButton::clicked, this, &BasicWindow::onShowMin);
    connect(m_sysClose, &QPushButton::clicked, this, &MergeSetWindow::onCancelBtnClicked);
    connect(m_saveBtn, &QPushButton::clicked, this, &MergeSetWindow::onSaveBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &MergeSetWindow::onCancelBtnClicked);
}

MergeSetWindow::~MergeSetWindow() = default;

bool MergeSetWindow::IsMergeOrder()
{
    const QString file = settingsFile();
    if (file.isEmpty())
        return false;
    const SettingsFile settings(file);
    // A stored true reads back as "true", and " TRUE " or 1 count as on too. A missing key gives
    // an empty text and so false, as does a value such as 2 or "yes".
    const QVariant value = settings.value(SettingKeys::Key::MergeOrders);
    // Only a stored bool switches the view on; anything else reads as off.
    const QString text = value.toString().trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1");
}

bool MergeSetWindow::setMergeOrder(bool merge)
{
    const QString file = settingsFile();
    if (file.isEmpty())
        return false;
    SettingsFile settings(file);
    // setValue alone does not tell whether the file was written; the result comes from sync.
    settings.setValue(SettingKeys::Key::MergeOrders, merge);
    if (!settings.sync()) {
        qDebug() << "MergeSetWindow: the merge switch could not be stored";
        return false;
    }
    return true;
}

void MergeSetWindow::openWindow()
{
    WindowManager *manager = WindowManager::getInstance();
    // A dialog that is already open is raised and the call returns at once; otherwise exec blocks
    // the caller until the new dialog is closed.
    if (manager->raiseRegistered(QLatin1String(kWindowName)))
        return;
    auto *window = new MergeSetWindow(QLatin1String(kWindowName));
    window->exec();
}

void MergeSetWindow::setTitleName(const QString &title)
{
    m_titleLabel->setText(title);
    setWindowTitle(title);
}

void MergeSetWindow::onSaveBtnClicked()
{
    const bool merge = m_okBtn->isChecked();
    // Compared with the file as it stands now, not with the state at opening. An unchanged choice
    // causes no report, no write and no notification.
    if (merge != IsMergeOrder()) {
        reportSave(merge);
        setMergeOrder(merge);
        // Sent after the write, so a receiver that asks IsMergeOrder in response reads the file
        // with the new value in it.
        ControlManagerClass::getInstance()->NotifyMergeOrder(merge);
    }
    // Must be set before close, which leads into reject, where the flag is read. It is set for an
    // unchanged choice too, so confirming the dialog does not query the rules again.
    m_saved = true;
    close();
}

void MergeSetWindow::onCancelBtnClicked()
{
    close();
}

void MergeSetWindow::reject()
{
    // Escape, the close button and "取消" all end here; only saving leaves the rules alone.
    const bool requery = !m_saved;
    BasicWindow::reject();
    if (requery)
        TradeMergeRules::getInstance()->queryMergeShipment();
}
