#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <vector>

// Answers every message box that opens with Ok and keeps its title and text.
class ModalBoxes
{
public:
    struct Box
    {
        QString title;
        QString text;
    };

    ModalBoxes()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown.push_back({box->windowTitle(), box->text()});
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start(10);
    }

    std::vector<Box> shown;

private:
    QTimer m_timer;
};
