#ifndef FILEDROPCOMPONENT_H
#define FILEDROPCOMPONENT_H

#include <QString>
#include <QWidget>

class QLabel;

// The drop area of the import dialog: one local file dropped, or chosen through its link.
class FileDropComponent : public QWidget
{
    Q_OBJECT
public:
    explicit FileDropComponent(QWidget *parent = nullptr);

signals:
    void signalDropFileName(QString filename);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onFilenameLabelClicked(QString link);

private:
    QLabel *m_fileLabel = nullptr;
    QLabel *m_hintLabel = nullptr;
};

#endif // FILEDROPCOMPONENT_H
