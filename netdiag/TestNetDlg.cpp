/*
 * Builds the network test window, hands the host names to a GetTestInfo worker and shows what
 * comes back by signal. The constructor prepares the form, records three layouts in
 * CustomWinAdjust under the numbers 0, 1 and 2, and ends by giving the worker the hosts.
 * localInfo() and outIpInfo() then fill the labels and the table and pick a layout by emitting
 * adjustParas(). Page 0 of the stacked widget is the waiting page and page 1 the results; the copy
 * button follows that index. The slots named on_... are connected by name in setupUi(), so
 * renaming a widget or slot alone loses the connection.
 */
#include "TestNetDlg.h"
#include "ui_TestNetDlg.h"

#include "CustomWinAdjust.h"
#include "GetTestInfo.h"
#include "net/ServerHosts.h"
#include "widgets/Rt9GridImage.h"
#include "widgets/WidgetResources.h"
#include "widgets/controls/BgSetting.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDebug>
#include <QHeaderView>
#include <QMovie>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>

namespace {

const QString kPlaceholder = QStringLiteral("输入测试地址");
// The colon stands before %1, so a picture is passed with its leading slash alone:
// "/res_login/one_key_copy_in.png" becomes ":/res_login/one_key_copy_in.png". %2 is the text
// colour.
const QString kButtonStyle = QStringLiteral(
    "QPushButton{border-image:url(:%1);font: 16px \"微软雅黑\";border-radius:4px;border:none;"
    "color:%2;}");
// Pixels by which layouts 0 and 1 are lower than layout 2: 645 against the form's 655.
const int kShorterBy = 10;
// The shared title glyphs are white, drawn for dark strips; this window's strip is white.
const QString kMinIcon = QStringLiteral(":/res_login/min_dark.png");
const QString kCloseIcon = QStringLiteral(":/res_login/close_dark.png");

QString host(ServerHosts::Host logical)
{
    return QUrl(ServerHosts::productionOrigin(logical)).host();
}

// Centred on the available area of the screen, its origin included.
// The form's size, 655 high, for every layout.
QPoint centredOrigin(QSize form)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the area is the form's own size at (0, 0), so both halves below are zero
    // and the origin is (0, 0).
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), form);
    // A panel can move the area's corner off (0, 0), so the corner is added. An area of 1920 x
    // 1040 at (0, 40) and a form of 900 x 655 give (510, 40 + 192) = (510, 232); the odd pixel of
    // the 385 left over is dropped.
    return area.topLeft()
        + QPoint((area.width() - form.width()) / 2, (area.height() - form.height()) / 2);
}

WinAdjStr entry(QSize size, QPoint pos, bool visible)
{
    WinAdjStr geometry;
    geometry.size = size;
    geometry.pos = pos;
    geometry.visible = visible;
    return geometry;
}

} // namespace

// Outside any namespace, as resource initialisers must be.
static void initNetDiagResources()
{
    Q_INIT_RESOURCE(netdiag);
    Q_INIT_RESOURCE(tray);
}

TestNetDlg::TestNetDlg(QWidget *parent)
    : QDialog(parent,
              Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)
    , ui(new Ui::TestNetDlg)
    , m_shadow(new Rt9GridImage)
    , m_adjust(new CustomWinAdjust(this))
    , m_testInfo(new GetTestInfo)
    , m_buttonStyles(new BgSetting)
{
    WidgetResources::ensureLoaded();
    // The static runs the registration once per process, however often the window is built. It has
    // to precede initSetting() and initStyle(), which load their pictures from these resources.
    static const bool loaded = (initNetDiagResources(), true);
    Q_UNUSED(loaded)

    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Widens the result line before initStyle() records the layouts, because those copy the sizes
    // the widgets have at that moment.
    initSetting();

    // The connections come before initStyle(), which emits adjustParas(0) and gives the worker its
    // hosts: a signal sent with no connection in place is lost.
    connect(this, &TestNetDlg::adjustParas, m_adjust, &CustomWinAdjust::adjustParas);
    connect(m_testInfo, &GetTestInfo::localInfo, this, &TestNetDlg::localInfo);
    connect(m_testInfo, &GetTestInfo::outIpInfo, this, &TestNetDlg::outIpInfo);
    connect(m_testInfo, &GetTestInfo::pingOriginalText, this, &TestNetDlg::pingOriginalText);
    connect(this, &TestNetDlg::closeDlg, m_testInfo, &GetTestInfo::closeDlg);

    initStyle();
}

TestNetDlg::~TestNetDlg()
{
    // The aborted requests still report through the labels, so the form must exist here.
    m_testInfo->closeDlg();
    qDebug() << "TestNetDlg::~TestNetDlg()";
    delete ui;
    delete m_buttonStyles;
    delete m_testInfo;
    delete m_shadow;
    qDebug() << "TestNetDlg::~TestNetDlg()2";
}

QStringList TestNetDlg::pingHosts()
{
    // The order here is the order of the table rows. GetlocalInfo::SeriesSize is also 7 and a
    // series reports after that many results, so a server added or removed here concerns that
    // number and the rows of the form too.
    return {host(ServerHosts::MerchantPlatform),
            host(ServerHosts::Passport),
            host(ServerHosts::Captcha),
            host(ServerHosts::OpenPlatform),
            host(ServerHosts::Push),
            host(ServerHosts::CrashReport),
            host(ServerHosts::UpdateCatalogue)};
}

void TestNetDlg::initSetting()
{
    // The result line also carries the hint for a missing address: as wide as the field.
    const int resultWidth = ui->lineEdit_test_url->width();
    ui->frame_connect_result->resize(resultWidth, ui->frame_connect_result->height());
    ui->label_http_res_hint->resize(resultWidth - ui->label_http_res_hint->x(),
                                    ui->label_http_res_hint->height());
    ui->pushButton_close->setIcon(QIcon(kCloseIcon));
    ui->pushButton_close->installEventFilter(this);
    ui->pushButton_close_2->installEventFilter(this);
    ui->pushButton_copy->installEventFilter(this);
}

void TestNetDlg::initStyle()
{
    setWindowIcon(QIcon(QStringLiteral(":/1.ico")));
    setAttribute(Qt::WA_TranslucentBackground);
    ui->lineEdit_test_url->setPlaceholderText(kPlaceholder);
    ui->lineEdit_test_url->installEventFilter(this);
    initTable();
    initGif();
    initShadow();
    initCopyPb();
    initClosePb();
    ui->stackedWidget->setCurrentIndex(0);
    // The three layouts are measured from the form's present geometry, so they are recorded before
    // the first adjustParas() moves anything. Measured after layout 0 was applied, layout 1 would
    // lose the 10 pixels twice.
    initLoad();
    initPingNormal();
    initHttpTest();
    emit adjustParas(0);
    update();
    // Comes last because the worker's answers write to the labels and the table and ask for
    // layouts 1 and 2.
    getIps();
}

void TestNetDlg::initTable()
{
    QTableWidget *table = ui->tableWidget;
    table->setFrameShape(QFrame::NoFrame);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setCornerButtonEnabled(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setAutoScrollMargin(16);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(31);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QHeaderView *header = table->horizontalHeader();
    header->setFixedHeight(34);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(30);
    header->setDefaultSectionSize(60);
    header->resizeSection(0, 139);
    header->resizeSection(1, 100);
    header->setStretchLastSection(true);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section{border: 1px solid #DDDDDD;background-color: #F0F0F0;"
                       "gridline-color: #DDDDDD;font: 14px '微软雅黑'};"));
    table->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar{background:#ffffff; width: 10px;height: 120;}QScrollBar::handle{"
        "background:#f0f0f0; border:2px solid transparent; border-radius:5px;}"
        "QScrollBar::handle:hover{background:gray;}QScrollBar::sub-line{background:transparent;}"
        "QScrollBar::add-line{background:transparent;}"));
    QFont cellFont(QStringLiteral("微软雅黑"));
    cellFont.setPixelSize(12);
    const QStringList hosts = pingHosts();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            // A row beyond the list of hosts gets an empty name. Blank cells get an item too,
            // because localInfo() writes into existing items and skips a cell that has none.
            auto *item = new QTableWidgetItem(column == 0 ? hosts.value(row) : QString());
            item->setFont(cellFont);
            table->setItem(row, column, item);
        }
    }
    ui->pushButton_min->setIcon(QIcon(kMinIcon));
    ui->pushButton_min->setStyleSheet(
        QStringLiteral("QPushButton{background-color:transparent;border:0px} "
                       "QPushButton:hover{background-color:rgb(238,238,238);}"));
    ui->pushButton_close->setStyleSheet(
        QStringLiteral("QPushButton{background-color:transparent;border:0px;} "
                       "QPushButton:hover{background-color:red;}"));
    table->installEventFilter(this);
    // Server texts are never taken for rich text.
    for (QLabel *label :
         {ui->label_dns_ip, ui->label_out_ip_info, ui->label_local_ip, ui->label_http_res_hint})
        label->setTextFormat(Qt::PlainText);
    ui->label_dns_ip->setText(QStringLiteral("    "));
    ui->label_out_ip_info->setStyleSheet(
        QStringLiteral("font: 14px \"微软雅黑\"; color: #999999;"));
    // Stands until outIpInfo() reports type 0; a report copied before that contains this text.
    ui->label_out_ip_info->setText(QStringLiteral("加载中..."));
}

void TestNetDlg::initGif()
{
    // A label does not take ownership of its movie, so the window is made the parent and deletes
    // it.
    auto *movie = new QMovie(QStringLiteral(":/res_login/test_net_load.gif"), QByteArray(), this);
    ui->label_gif->setMovie(movie);
    movie->start();
}

void TestNetDlg::initShadow()
{
    // When the form already opens on page 0, setCurrentIndex(0) in initStyle() sends no
    // currentChanged, so the button's first state has to be set directly.
    ui->pushButton_copy->setEnabled(false);
    m_shadow->setImage(QImage(QStringLiteral(":/res_login/shadow/shadow.png")), QPoint(30, 30));
    update();
}

void TestNetDlg::initCopyPb()
{
    const QStringList pictures = {QStringLiteral("/res_login/one_key_copy_initial.png"),
                                  QStringLiteral("/res_login/one_key_copy_in.png"),
                                  QStringLiteral("/res_login/one_key_copy_pressed.png")};
    QStringList styles;
    for (const QString &picture : pictures)
        styles << kButtonStyle.arg(picture, QStringLiteral("#ffffff"));
    // Events and styles are paired by position: leaving restores the initial picture, entering
    // sets the second and pressing the third. A change of order in one list needs the same change
    // in the other.
    initLogStyle(ui->pushButton_copy,
                 {QEvent::HoverLeave, QEvent::HoverEnter, QEvent::MouseButtonPress},
                 styles);
}

void TestNetDlg::initClosePb()
{
    const QStringList pictures = {QStringLiteral("/res_login/one_key_close_initial.png"),
                                  QStringLiteral("/res_login/one_key_close_in.png"),
                                  QStringLiteral("/res_login/one_key_close_pressed.png")};
    QStringList styles;
    for (const QString &picture : pictures)
        styles << kButtonStyle.arg(picture, QStringLiteral("#666666"));
    initLogStyle(ui->pushButton_close_2,
                 {QEvent::HoverLeave, QEvent::HoverEnter, QEvent::MouseButtonPress},
                 styles);
}

void TestNetDlg::initLogStyle(QWidget *widget, QVector<QEvent::Type> events, QStringList styles)
{
    QMap<QEvent::Type, QString> map;
    // Stops at the end of the shorter list, so a spare event or style is ignored. An event type
    // given twice keeps its last style.
    for (int i = 0; i < events.size() && i < styles.size(); ++i)
        map.insert(events.at(i), styles.at(i));
    m_buttonStyles->initWdgets(widget, map);
}

void TestNetDlg::initLoad()
{
    // The origin is worked out from the full form although this layout is 10 pixels lower. With
    // the same top left corner in all three layouts, the bottom edge takes up the change of
    // height.
    const QPoint centre = centredOrigin(size());
    const QSize buttonCopy = ui->pushButton_copy->size();
    const QSize buttonClose = ui->pushButton_close_2->size();
    QMap<QWidget *, WinAdjStr> page;
    // The two buttons go up by the same 10 pixels that the window and its frame lose, which keeps
    // their distance from the bottom edge.
    page.insert(ui->pushButton_copy,
                entry(buttonCopy, ui->pushButton_copy->pos() - QPoint(0, kShorterBy), true));
    page.insert(ui->pushButton_close_2,
                entry(buttonClose, ui->pushButton_close_2->pos() - QPoint(0, kShorterBy), true));
    page.insert(this, entry(size() - QSize(0, kShorterBy), centre, true));
    page.insert(ui->frame, entry(ui->frame->size() - QSize(0, kShorterBy), ui->frame->pos(), true));
    m_adjust->setBasicData(0, page);
}

void TestNetDlg::initPingNormal()
{
    const QPoint centre = centredOrigin(size());
    QMap<QWidget *, WinAdjStr> page;
    page.insert(ui->pushButton_copy,
                entry(ui->pushButton_copy->size(),
                      ui->pushButton_copy->pos() - QPoint(0, kShorterBy),
                      true));
    page.insert(ui->pushButton_close_2,
                entry(ui->pushButton_close_2->size(),
                      ui->pushButton_close_2->pos() - QPoint(0, kShorterBy),
                      true));
    // Hidden in this layout, but with its size and place unchanged, so that layout 2 differs for
    // this widget in the visible flag alone.
    page.insert(ui->frame_connect_result,
                entry(ui->frame_connect_result->size(), ui->frame_connect_result->pos(), false));
    page.insert(ui->frame_ping,
                entry(ui->frame_ping->size(), ui->frame_ping->pos() - QPoint(0, kShorterBy), true));
    page.insert(this, entry(size() - QSize(0, kShorterBy), centre, true));
    page.insert(ui->frame, entry(ui->frame->size() - QSize(0, kShorterBy), ui->frame->pos(), true));
    m_adjust->setBasicData(1, page);
}

void TestNetDlg::initHttpTest()
{
    const QPoint centre = centredOrigin(size());
    QMap<QWidget *, WinAdjStr> page;
    // Nothing is shortened or raised here: with the result line visible, the window and its frame
    // keep their full height.
    page.insert(ui->pushButton_copy,
                entry(ui->pushButton_copy->size(), ui->pushButton_copy->pos(), true));
    page.insert(ui->pushButton_close_2,
                entry(ui->pushButton_close_2->size(), ui->pushButton_close_2->pos(), true));
    page.insert(ui->frame_connect_result,
                entry(ui->frame_connect_result->size(), ui->frame_connect_result->pos(), true));
    page.insert(ui->frame_ping, entry(ui->frame_ping->size(), ui->frame_ping->pos(), true));
    page.insert(ui->line, entry(ui->line->size(), ui->line->pos() + QPoint(0, kShorterBy), true));
    page.insert(this, entry(size(), centre, true));
    page.insert(ui->frame, entry(ui->frame->size(), ui->frame->pos(), true));
    m_adjust->setBasicData(2, page);
}

void TestNetDlg::getIps()
{
    // The hosts are read back from the table, so list position n is row n, which is how
    // localInfo() places the results. A row without an item is passed as an empty text to keep the
    // rows after it in step.
    QStringList hosts;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        const QTableWidgetItem *item = ui->tableWidget->item(row, 0);
        hosts << (item ? item->text() : QString());
    }
    m_testInfo->setIplist(hosts);
}

void TestNetDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // rect() is the window's present size, so the picture follows each change of layout. The
    // background is translucent, so this drawing is what shows where no child widget paints.
    m_shadow->draw(&painter, rect(), 255);
}

void TestNetDlg::localInfo(QMap<int, QVector<QStringList>> cur_local_info)
{
    // Keys of the map: 0 holds the DNS text, 1 the local address and 2 the ping results, one list
    // of fields for a table row.
    qDebug() << "TestNetDlg::localInfo: rows" << cur_local_info.value(2).size();
    // A missing text reads as empty.
    ui->label_dns_ip->setText(cur_local_info.value(0).value(0).value(0));
    ui->label_local_ip->setText(cur_local_info.value(1).value(0).value(0));
    const QVector<QStringList> rows = cur_local_info.value(2);
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        // A row without a result gives an empty list. Its first field is then empty and not "0",
        // so its cells go blank instead of showing the failure text.
        const QStringList fields = rows.value(row);
        // A failed ping (no ping tool, unknown host) comes as zeros only: say so in the IP cell,
        // as the window does for an outside address it could not get.
        const bool failed = fields.value(0) == QLatin1String("0");
        // Column 0 keeps the host name, so field n goes to column n + 1: the address, field 0, to
        // column 1 and the average time, field 7, to column 8. In a failed row columns 2 to 8 show
        // their zeros.
        for (int column = 1; column <= 8; ++column) {
            QTableWidgetItem *item = ui->tableWidget->item(row, column);
            if (!item)
                continue;
            if (column == 1 && failed) {
                item->setText(QStringLiteral("获取失败"));
                item->setForeground(QColor(255, 0, 0));
            } else {
                item->setText(fields.value(column - 1));
                // An empty variant returns the cell to its default colour; without it the red of
                // an earlier failed ping would stay on a good address.
                item->setData(Qt::ForegroundRole, QVariant());
            }
        }
    }
    // Ends the waiting page. The change of index also runs on_stackedWidget_currentChanged(),
    // which enables the copy button.
    ui->stackedWidget->setCurrentIndex(1);
    emit adjustParas(1);
    update();
}

void TestNetDlg::outIpInfo(int info_type, QStringList ip_text)
{
    // Type 0 brings the outside address and a second text shown after it; type 1 brings the status
    // of a connection test. Type 0 returns early, so it leaves the page and the layout as they
    // are.
    if (info_type == 0) {
        const QString address = ip_text.value(0);
        if (address.isEmpty()) {
            ui->label_out_ip_info->setStyleSheet(
                QStringLiteral("font: 14px \"微软雅黑\"; color: rgb(255, 0, 0);"));
            ui->label_out_ip_info->setText(QStringLiteral("获取失败"));
        } else {
            ui->label_out_ip_info->setStyleSheet(
                QStringLiteral("font: 14px \"微软雅黑\"; color: rgb(21, 21, 21);"));
            ui->label_out_ip_info->setText(address + QLatin1Char(' ') + ip_text.value(1));
        }
        return;
    }
    if (info_type != 1)
        return;
    // The status is compared as text and "200" alone counts as success. "404" ends up as
    // 链接失败，错误码：404, and a redirect such as "302" is reported as a failure in the same way.
    const QString status = ip_text.value(0);
    // Undoes the hide() that on_pushButton_test_clicked() does while an answer is pending.
    ui->label_http_res_img->show();
    if (status == QLatin1String("200")) {
        ui->label_http_res_img->setStyleSheet(
            QStringLiteral("background-image: url(:/res_login/connection_sucess.png);"));
        ui->label_http_res_hint->setText(QStringLiteral("链接成功"));
    } else {
        ui->label_http_res_img->setStyleSheet(
            QStringLiteral("background-image: url(:res_login/connection_fail.png);"));
        ui->label_http_res_hint->setText(QStringLiteral("链接失败，错误码：") + status);
    }
    emit adjustParas(2);
    ui->stackedWidget->setCurrentIndex(1);
    update();
}

void TestNetDlg::pingOriginalText(QStringList ping_texts)
{
    // Kept for copyAllData(). A new series replaces the old texts instead of adding to them.
    m_pingTexts = ping_texts;
}

void TestNetDlg::on_pushButton_test_clicked()
{
    const QString address = ui->lineEdit_test_url->text();
    // Length is the one check made here: six characters get the hint, seven go to the worker just
    // as typed.
    if (address.size() < 7) {
        // Too short to be an address: say what the field wants instead of doing nothing.
        emit adjustParas(2);
        ui->label_http_res_img->setStyleSheet(
            QStringLiteral("background-image: url(:res_login/connection_fail.png);"));
        ui->label_http_res_img->show();
        ui->label_http_res_hint->setText(QStringLiteral("请先输入完整的测试地址，如 https://%1")
                                             .arg(host(ServerHosts::MerchantPlatform)));
        return;
    }
    qDebug() << "contains http: " << address.size() << "characters";
    emit adjustParas(2);
    m_testInfo->getUrlTest(address);
    ui->label_http_res_hint->setText(QStringLiteral("获取中..."));
    // The picture of the last test would read as the result of this one, so it stays hidden until
    // outIpInfo() has an answer.
    ui->label_http_res_img->hide();
}

void TestNetDlg::on_lineEdit_test_url_returnPressed()
{
    on_pushButton_test_clicked();
    // Takes the focus out of the field; the FocusOut event then makes eventFilter() put the
    // placeholder back.
    setFocus(Qt::OtherFocusReason);
}

void TestNetDlg::on_pushButton_refresh_clicked()
{
    m_testInfo->freshDns();
}

void TestNetDlg::on_stackedWidget_currentChanged(int index)
{
    if (index == 1)
        ui->pushButton_copy->setEnabled(true);
    else if (index == 0)
        ui->pushButton_copy->setEnabled(false);
}

void TestNetDlg::on_pushButton_close_clicked()
{
    close();
}

void TestNetDlg::on_pushButton_close_2_clicked()
{
    close();
}

void TestNetDlg::on_pushButton_min_clicked()
{
    showMinimized();
}

void TestNetDlg::on_pushButton_copy_clicked()
{
    QString report;
    copyAllData(report);
    QApplication::clipboard()->setText(report, QClipboard::Clipboard);
}

void TestNetDlg::copyAllData(QString &text)
{
    // The report is appended to text, so the caller starts with an empty string. The connection
    // part depends on the field having content, not on a finished test: during a test its last
    // line is 获取中...
    const QString address = ui->lineEdit_test_url->text();
    if (!address.isEmpty()) {
        text += QStringLiteral("连通性测试\n");
        text += address + QLatin1Char('\n');
        text += ui->label_http_res_hint->text() + QLatin1Char('\n');
    }
    // The loop variable is a copy, so cutting the word out leaves m_pingTexts whole.
    for (QString line : qAsConst(m_pingTexts)) {
        line.remove(QStringLiteral("来自"));
        text += line + QLatin1Char('\n');
    }
    text += ui->label_dns_hint->text() + ui->label_dns_ip->text() + QLatin1Char('\n');
    text += ui->label_out_ip_hint->text() + ui->label_out_ip_info->text() + QLatin1Char('\n');
    text += ui->label_local_ip_hint->text() + ui->label_local_ip->text() + QLatin1Char('\n');
}

void TestNetDlg::copyTableData(QString &text)
{
    const QTableWidget *table = ui->tableWidget;
    for (int column = 0; column < table->columnCount(); ++column) {
        if (const QTableWidgetItem *item = table->horizontalHeaderItem(column))
            text += item->text() + QStringLiteral("  ");
    }
    text += QLatin1Char('\n');
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (const QTableWidgetItem *item = table->item(row, column))
                text += item->text() + QStringLiteral("  ");
        }
        text += QLatin1Char('\n');
    }
}

void TestNetDlg::switchPage()
{
    const int next = ui->stackedWidget->currentIndex() == 0 ? 1 : 0;
    ui->stackedWidget->setCurrentIndex(next);
    emit adjustParas(ui->frame_connect_result->isVisible() ? 2 : next);
    update();
}

bool TestNetDlg::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ui->pushButton_close) {
        // The red background under the pointer comes from the style sheet set in initTable(); the
        // icon is not part of that sheet and has to be swapped here.
        if (type == QEvent::Enter)
            ui->pushButton_close->setIcon(QIcon(QStringLiteral(":/res_login/close_white.png")));
        else if (type == QEvent::Leave)
            ui->pushButton_close->setIcon(QIcon(kCloseIcon));
    } else if (watched == ui->pushButton_copy || watched == ui->pushButton_close_2) {
        // These are the three types that initCopyPb() and initClosePb() register. A further type
        // needs an entry there as well as here.
        if (type == QEvent::HoverEnter || type == QEvent::HoverLeave
            || type == QEvent::MouseButtonPress)
            m_buttonStyles->setCurStyle(static_cast<QWidget *>(watched), type);
    } else if (watched == ui->lineEdit_test_url) {
        if (type == QEvent::FocusIn)
            ui->lineEdit_test_url->setPlaceholderText(QString());
        else if (type == QEvent::FocusOut)
            ui->lineEdit_test_url->setPlaceholderText(kPlaceholder);
    }
    // The branches above change looks without consuming the event; the base class decides the
    // result, so buttons still receive their clicks and the field its focus.
    return QDialog::eventFilter(watched, event);
}
