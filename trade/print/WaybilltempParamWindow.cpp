#include "WaybilltempParamWindow.h"

#include "trade/kit/ExpressEditWidget.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QValidator>

#include <QVBoxLayout>
#include <functional>

namespace {
const QString kNewTitle = QStringLiteral("新建模板");
const QString kEditTitle = QStringLiteral("编辑模板");

QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit *makeEdit(const QString &name, int width, int height, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedSize(width, height);
    return edit;
}

// A caption with its red asterisk, as every row starts.
QHBoxLayout *captionRow(QWidget *parent,
                        const QString &labelName,
                        const QString &caption,
                        const QString &starName,
                        int captionWidth)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *captionLayout = new QHBoxLayout;
    captionLayout->setSpacing(0);
    QLabel *label = makeLabel(labelName, caption, parent);
    if (captionWidth > 0)
        label->setFixedWidth(captionWidth);
    captionLayout->addWidget(label);
    captionLayout->addWidget(makeLabel(starName, QStringLiteral("*"), parent));
    row->addLayout(captionLayout);
    return row;
}

QLabel *tipLabel(const QString &name, const QString &text, QWidget *parent)
{
    QLabel *label = makeLabel(name, text, parent);
    label->hide();
    return label;
}

// At most MaxNameLength characters: a longer input, a paste as much as typing, is cut to the
// limit instead of refused whole (which left an empty field and no word why).
class NameValidator : public QValidator
{
public:
    NameValidator(std::function<void()> onCut, QObject *parent)
        : QValidator(parent)
        , m_onCut(std::move(onCut))
    { }

    State validate(QString &input, int &pos) const override
    {
        for (QChar &c : input) {
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                c = QLatin1Char(' ');
        }
        const QVector<uint> characters = input.toUcs4();
        if (characters.size() <= WaybilltempParamWindow::MaxNameLength)
            return Acceptable;
        input = QString::fromUcs4(characters.constData(), WaybilltempParamWindow::MaxNameLength);
        pos = qMin(pos, int(input.size()));
        if (m_onCut)
            m_onCut();
        return Acceptable;
    }

private:
    std::function<void()> m_onCut;
};
} // namespace

WaybilltempParamWindow::WaybilltempParamWindow(const QString &windowName, QWidget *parent)
    : BasicTipsWidget(windowName, parent)
{
    initControl();
    setAttribute(Qt::WA_DeleteOnClose);
}

void WaybilltempParamWindow::initControl()
{
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("WaybilltempParamWindow"));
    body->resize(518, 300);
    auto *layout = new QVBoxLayout(body);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(15);
    layout->setContentsMargins(30, 15, 0, 10);

    QHBoxLayout *row1 = captionRow(body,
                                   QStringLiteral("label"),
                                   QStringLiteral("模板名称："),
                                   QStringLiteral("label_prompt"),
                                   60);
    m_name = makeEdit(QStringLiteral("lineEdit_tempName"), 250, 28, body);
    m_tips = tipLabel(QStringLiteral("label_tips"), QStringLiteral("请填写模板名称"), body);
    row1->addWidget(m_name);
    row1->addWidget(m_tips);
    row1->addStretch();
    layout->addLayout(row1);

    QHBoxLayout *row2 = captionRow(body,
                                   QStringLiteral("label_2"),
                                   QStringLiteral("物流公司："),
                                   QStringLiteral("label_prompt_2"),
                                   60);
    m_company = new ExpressEditWidget(body);
    m_company->setObjectName(QStringLiteral("lineEdit_company"));
    m_company->setFixedSize(250, 28);
    m_tips2 = tipLabel(QStringLiteral("label_tips2"), QStringLiteral("请选择物流公司"), body);
    row2->addWidget(m_company);
    row2->addWidget(m_tips2);
    row2->addStretch();
    layout->addLayout(row2);

    QHBoxLayout *row3 = captionRow(body,
                                   QStringLiteral("label_3"),
                                   QStringLiteral("运单图片："),
                                   QStringLiteral("label_prompt_3"),
                                   60);
    m_image = makeEdit(QStringLiteral("lineEdit_image"), 180, 28, body);
    m_select = new QPushButton(QStringLiteral("选择背景"), body);
    m_select->setObjectName(QStringLiteral("pushButton_select"));
    m_select->setFixedSize(60, 28);
    m_tips3 = tipLabel(QStringLiteral("label_tips3"), QStringLiteral("请选择运单图片"), body);
    row3->addWidget(m_image);
    row3->addWidget(m_select);
    row3->addWidget(m_tips3);
    row3->addStretch();
    layout->addLayout(row3);

    QHBoxLayout *row4 = captionRow(body,
                                   QStringLiteral("label_4"),
                                   QStringLiteral("运单尺寸："),
                                   QStringLiteral("label_prompt_4"),
                                   0);
    auto *widthLayout = new QHBoxLayout;
    widthLayout->setSpacing(2);
    QLabel *wide = makeLabel(QStringLiteral("label_5"), QStringLiteral("宽"), body);
    wide->setFixedWidth(15);
    m_width = makeEdit(QStringLiteral("lineEdit_width"), 55, 25, body);
    QLabel *mm1 = makeLabel(QStringLiteral("label_7"), QStringLiteral("mm"), body);
    mm1->setFixedWidth(33);
    widthLayout->addWidget(wide);
    widthLayout->addWidget(m_width);
    widthLayout->addWidget(mm1);
    auto *heightLayout = new QHBoxLayout;
    heightLayout->setSpacing(2);
    QLabel *high = makeLabel(QStringLiteral("label_6"), QStringLiteral("高"), body);
    high->setFixedWidth(15);
    m_height = makeEdit(QStringLiteral("lineEdit_height"), 55, 25, body);
    QLabel *mm2 = makeLabel(QStringLiteral("label_8"), QStringLiteral("mm"), body);
    mm2->setFixedWidth(25);
    heightLayout->addWidget(high);
    heightLayout->addWidget(m_height);
    heightLayout->addWidget(mm2);
    m_tips4 = tipLabel(QStringLiteral("label_tips4"), QStringLiteral("请填写运单尺寸"), body);
    row4->addLayout(widthLayout);
    row4->addLayout(heightLayout);
    row4->addWidget(m_tips4);
    row4->addStretch();
    layout->addLayout(row4);

    auto *row5 = new QHBoxLayout;
    row5->addSpacing(84);
    row5->addWidget(
        makeLabel(QStringLiteral("label_size"), QStringLiteral("（填写运单真实尺寸）"), body));
    row5->addStretch();
    layout->addLayout(row5);

    body->setStyleSheet(QStringLiteral(
        "QWidget{font-family: 微软雅黑;}"
        "QLabel{font-size: 12px; color: #666666;}"
        "QLabel#label_prompt, QLabel#label_prompt_2, QLabel#label_prompt_3, "
        "QLabel#label_prompt_4{font-size: 18px; color: #FF0000;}"
        "QLabel#label_tips, QLabel#label_tips2, QLabel#label_tips3, "
        "QLabel#label_tips4{font-size: 12px; color: #FF0000;}"
        "QPushButton{background: transparent; border: 1px solid #DDDDDD; border-radius: 2px; "
        "font-size: 12px; color: #666666;}"
        "QPushButton:hover{color: #0066FF; border-color: #0066FF;}"
        "QPushButton:disabled{background: #F8F8F8;}"
        "QLineEdit{background: white; border: 1px solid #DDDDDD; border-radius: 2px;}"
        "QLineEdit:disabled{background: #F8F8F8;}"
        "QLineEdit#lineEdit_company{padding-right: 28px;}"
        "QPushButton#expressPopBtn{border: none; background: transparent; "
        "image: url(:/images/xiala.png);}"));

    setTitleName(QString());
    addBodyWidget(body);
    getSaveBtnPointer()->setText(QStringLiteral("保存"));
    setMinBtnVisible(false);

    m_company->setPlaceholderText(QStringLiteral("请选择物流公司"));
    m_company->setNeedShowExpressWidget(true);
    auto *size = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9][0-9][0-9]")), this);
    m_width->setValidator(size);
    m_height->setValidator(size);
    m_name->setValidator(new NameValidator(
        [this] {
            m_tips->setText(QStringLiteral("最多%1个字，超出部分已去掉").arg(MaxNameLength));
            m_tips->show();
            // The change that follows must not take the word back at once.
            m_nameCut = true;
            QTimer::singleShot(0, this, [this] { m_nameCut = false; });
        },
        this));
    m_image->setReadOnly(true);
    setFixedWidth(580);
    connect(
        m_select, &QPushButton::pressed, this, &WaybilltempParamWindow::onPushButtonSelectClicked);
    // A red tip stays only while its field is still wrong, not until the next "保存".
    connect(m_company, &QLineEdit::textChanged, this, [this] {
        if (!m_tips2->isHidden())
            checkCompany();
    });
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        if (!m_tips->isHidden() && !m_nameCut)
            checkName();
    });
    connect(m_image, &QLineEdit::textChanged, this, [this] {
        if (!m_tips3->isHidden())
            checkImage();
    });
    for (QLineEdit *edit : {m_width, m_height}) {
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!m_tips4->isHidden())
                checkSize();
        });
    }
}

void WaybilltempParamWindow::setTempleteInfo(templateEditInfo &info)
{
    m_name->setText(info.name);
    m_company->setText(info.expressCompany);
    m_image->setText(info.imagePath);
    m_width->setText(info.width);
    m_height->setText(info.height);
    m_info = info;
}

void WaybilltempParamWindow::setSystemTempleteState()
{
    m_name->setEnabled(false);
    m_company->setEnabled(false);
    m_image->setEnabled(false);
    m_select->setEnabled(false);
}

void WaybilltempParamWindow::setTempleteList(QStringList &names)
{
    m_names = names;
}

void WaybilltempParamWindow::setTipsVisible(bool visible)
{
    m_tips->setVisible(visible);
}

void WaybilltempParamWindow::onPushButtonSelectClicked()
{
    const QString path = FileDialogs::openFile(
        this, QStringLiteral("选择图像"), QStringLiteral("图片文件 (*.png *.bmp *.jpg)"));
    if (!path.isEmpty())
        m_image->setText(path);
}

bool WaybilltempParamWindow::isUsablePicture(const QString &path)
{
    QImageReader reader(path);
    // The size comes from the header: a huge picture is refused before it is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return false;
    return !reader.read().isNull();
}

bool WaybilltempParamWindow::checkImageValid(const QString &path)
{
    if (windowTitle() == kEditTitle && path == m_info.imagePath)
        return true;
    return isUsablePicture(path);
}

bool WaybilltempParamWindow::checkDataValid()
{
    // Every field is tested, so that every faulty one is marked at once.
    const bool company = checkCompany();
    const bool name = checkName();
    const bool image = checkImage();
    const bool size = checkSize();
    return company && name && image && size;
}

bool WaybilltempParamWindow::checkCompany()
{
    const bool valid = !m_company->text().isEmpty();
    m_tips2->setVisible(!valid);
    return valid;
}

bool WaybilltempParamWindow::checkName()
{
    const QString name = m_name->text();
    if (name.isEmpty()) {
        m_tips->setText(QStringLiteral("请填写模板名称"));
        m_tips->show();
        return false;
    }
    if (m_names.contains(name)) {
        m_tips->setText(QStringLiteral("已存在同名模板，请重新输入"));
        m_tips->show();
        return false;
    }
    m_tips->hide();
    return true;
}

bool WaybilltempParamWindow::checkImage()
{
    const QString image = m_image->text();
    if (image.isEmpty()) {
        m_tips3->setText(QStringLiteral("请选择运单图片"));
        m_tips3->show();
        return false;
    }
    if (!checkImageValid(image)) {
        m_tips3->setText(QStringLiteral("图片文件无法解析，请重新选择"));
        m_tips3->show();
        return false;
    }
    m_tips3->hide();
    return true;
}

bool WaybilltempParamWindow::checkSize()
{
    if (m_height->text().isEmpty() || m_width->text().isEmpty()) {
        m_tips4->setText(QStringLiteral("请填写运单尺寸"));
        m_tips4->show();
        return false;
    }
    if (m_height->text().toInt() < 100 || m_width->text().toInt() < 100) {
        m_tips4->setText(QStringLiteral("宽度、高度不能小于100mm"));
        m_tips4->show();
        return false;
    }
    m_tips4->hide();
    return true;
}

bool WaybilltempParamWindow::judgeEditInfoChanged()
{
    bool changed = false;
    auto take = [&changed](QString &kept, const QString &now) {
        if (kept != now) {
            kept = now;
            changed = true;
        }
    };
    take(m_info.name, m_name->text());
    take(m_info.expressCompany, m_company->text());
    take(m_info.imagePath, m_image->text());
    take(m_info.width, m_width->text());
    take(m_info.height, m_height->text());
    return changed;
}

void WaybilltempParamWindow::onSaveWindow()
{
    if (!checkDataValid())
        return;
    if (windowTitle() == kNewTitle) {
        m_info.name = m_name->text();
        m_info.expressCompany = m_company->text();
        m_info.imagePath = m_image->text();
        m_info.width = m_width->text();
        m_info.height = m_height->text();
        emit newTemplateEditInfo(m_info);
    } else if (judgeEditInfoChanged()) {
        emit editInfoChanged(m_info);
    }
    accept();
}

void WaybilltempParamWindow::onCancelWindow()
{
    reject();
}
