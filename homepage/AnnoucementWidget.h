/*
 * Declares the interface of a card that takes announcements as raw bytes through a slot, holds
 * pointers to its item objects and can be restyled for a skin.
 */
#ifndef ANNOUCEMENTWIDGET_H
#define ANNOUCEMENTWIDGET_H

#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QByteArray>
#include <QVector>
#include <QWidget>

class AnnoucementItem;

namespace Ui {
class AnnoucementWidget;
}

// The "信息公告" card: the first five platform announcements.
class AnnoucementWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AnnoucementWidget(QWidget *parent = nullptr);
    ~AnnoucementWidget() override;

    void InitInfoAnnoucement();
    void resetWidgetLayout(float scale);
    // The reference follows the member, so a caller that needs the list across a reload has to
    // copy it.
    const QVector<AnnoucementItem *> &items() const { return m_items; }

public slots:
    void annoucementComming(QByteArray array);
    void on_btn_more_clicked();
    void changeIconSkin(HomeFrameDataStr::skinColorStr skin);

private:
    Ui::AnnoucementWidget *ui = nullptr;
    QVector<AnnoucementItem *> m_items;
};

#endif // ANNOUCEMENTWIDGET_H
