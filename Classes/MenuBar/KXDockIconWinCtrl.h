#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantMap>

#include <functional>

// The first-launch hint "DockIconWin": how to keep VantoMenu at hand, with a button that opens the
// folder holding the program in the desktop's file manager. Run modally once by the application
// delegate; the controller owns its window and lives for one run.
class KXDockIconWinCtrl
{
public:
    KXDockIconWinCtrl();
    ~KXDockIconWinCtrl();
    KXDockIconWinCtrl(const KXDockIconWinCtrl &) = delete;
    KXDockIconWinCtrl &operator=(const KXDockIconWinCtrl &) = delete;

    // One modal run of a new hint.
    static void runModalWindow();
    void runModal();

    void openFolder();
    void close();

    // The folder of the main bundle, or a null string.
    static QString bundleFolder();
    // How folders are opened; the default hands a file URL to the desktop. Empty restores it.
    using FolderOpener = std::function<bool(const QString &folder)>;
    static void setFolderOpener(FolderOpener opener);

    QDialog *window() const { return m_window; }
    QVariantMap content() const { return m_localizeObjectController; }

private:
    void loadWindow();
    void awakeFromNib();
    void windowWillClose();

    QPointer<QDialog> m_window;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_messageLabel;
    QPointer<QPushButton> m_openButton;
    QPointer<QPushButton> m_closeButton;
    QVariantMap m_localizeObjectController;
};
