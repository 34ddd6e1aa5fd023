#include "MsgCenterLoadStatus.h"

#include "MessageResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOption>
#include <QVBoxLayout>

MsgCenterLoadStatus::MsgCenterLoadStatus(QWidget *parent, bool retry)
    : QWidget(parent)
{
    MessageResources::ensureLoaded();
    setObjectName(QStringLiteral("MsgCenterLoadStatus"));
    setWindowTitle(QStringLiteral("MsgCenterLoadStatus"));
    setMinimumHeight(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(
        QStringLiteral("QWidget#scrollAreaWidgetContents{background-color: rgb(255, 255, 255);}"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    verticalLayout->addWidget(m_scrollArea);

    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *verticalLayout_2 = new QVBoxLayout(contents);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(10);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    m_picture = new QLabel(contents);
    m_picture->setObjectName(QStringLiteral("loadstatusLabel"));
    m_picture->setFixedSize(170, 230);
    m_picture->setScaledContents(true);
    m_picture->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(m_picture, 0, Qt::AlignHCenter);
    verticalLayout_2->addLayout(horizontalLayout);

    m_text = new QLabel(contents);
    m_text->setObjectName(QStringLiteral("laodLabelText"));
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_text->setMaximumHeight(48);
    m_text->setContextMenuPolicy(Qt::NoContextMenu);
    m_text->setStyleSheet(QStringLiteral("font-size: 12px;\ncolor: #666666;"));
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    verticalLayout_2->addWidget(m_text);
    verticalLayout_2->addItem(
        new QSpacerItem(20, 61, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_scrollArea->setWidget(contents);

    // The owner re-runs its query on the retry link; it offers the slot by name.
    if (retry && parent)
        connect(m_text,
                SIGNAL(linkActivated(const QString &)),
                parent,
                SLOT(onLinkClicked(const QString &)));
}

void MsgCenterLoadStatus::playMovie(const QString &file)
{
    if (!m_movie)
        m_movie = new QMovie(this);
    m_picture->show();
    m_movie->stop();
    m_movie->setFileName(file);
    m_picture->setMovie(m_movie);
    m_movie->start();
}

void MsgCenterLoadStatus::setLoadingStatus()
{
    playMovie(m_loadingMovie);
    m_text->setText(QStringLiteral("请稍等，正在加载中..."));
}

void MsgCenterLoadStatus::setLoadFailedStatus()
{
    playMovie(QStringLiteral(":/Resource/MessageCenter/loadfailed.gif"));
    const QString link
        = QStringLiteral(
              "<style> a{text-decoration: none;color: #0066FF;}</style> <a href='#'>%1</a>")
              .arg(QStringLiteral("点击刷新"));
    m_text->setText(QStringLiteral("加载失败，请%1").arg(link));
}

void MsgCenterLoadStatus::setNoDataStatus(const QString &text)
{
    m_picture->hide();
    m_text->setText(text.isEmpty() ? QStringLiteral("暂无消息") : text);
}

void MsgCenterLoadStatus::setLoadStatusStop()
{
    if (m_movie)
        m_movie->stop();
}

void MsgCenterLoadStatus::setLoadingMovie(const QString &file)
{
    m_loadingMovie = file;
}

void MsgCenterLoadStatus::setMovieSize(const QSize &size)
{
    m_picture->setFixedSize(size);
}

void MsgCenterLoadStatus::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
