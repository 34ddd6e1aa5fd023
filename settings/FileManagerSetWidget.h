#ifndef FILEMANAGERSETWIDGET_H
#define FILEMANAGERSETWIDGET_H

#include <QWidget>

class QComboBox;

// "文件管理": the personal-files folder and the download folder of the account.
class FileManagerSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FileManagerSetWidget(QWidget *parent = nullptr);

    // False, with the saved folder still shown and a word to the merchant, when the folder
    // could not be saved.
    bool setPersonComboxData(QString path);
    bool setFileComboxData(QString path);

private slots:
    void onPersonViewItemClicked(int index);
    void onFileViewItemClicked(int index);

private:
    // Empty when the merchant cancels.
    QString chooseFolder(const QString &start);

    QComboBox *m_person = nullptr;
    QComboBox *m_file = nullptr;
};

#endif // FILEMANAGERSETWIDGET_H
