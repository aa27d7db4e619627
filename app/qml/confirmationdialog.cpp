#include "qml/confirmationdialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

ConfirmationDialog::ConfirmationDialog(QObject* parent)
    : QObject(parent)
{
}

ConfirmationDialog::~ConfirmationDialog()
{
    delete m_box.data();
}

void ConfirmationDialog::setTitle(const QString& title)
{
    if (m_title == title) {
        return;
    }
    m_title = title;
    if (m_box) {
        m_box->setWindowTitle(title);
    }
    emit titleChanged();
}

void ConfirmationDialog::setText(const QString& text)
{
    if (m_text == text) {
        return;
    }
    m_text = text;
    if (m_box) {
        m_box->setText(text);
    }
    emit textChanged();
}

void ConfirmationDialog::setAcceptText(const QString& text)
{
    if (m_acceptText == text) {
        return;
    }
    m_acceptText = text;
    emit acceptTextChanged();
}

void ConfirmationDialog::setRejectText(const QString& text)
{
    if (m_rejectText == text) {
        return;
    }
    m_rejectText = text;
    emit rejectTextChanged();
}

void ConfirmationDialog::open()
{
    if (m_visible) {
        return;
    }
    m_visible = true;
    emit visibleChanged();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, m_title, m_text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box->addButton(m_acceptText, QMessageBox::AcceptRole);
    QPushButton* no = box->addButton(m_rejectText, QMessageBox::RejectRole);
    // Return keeps what the question would give up, as Escape does: a key pressed as the
    // box appears (meant for the window before it) gives up nothing.
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    // Closed by its window's frame, the box reports its escape button.
    connect(box, &QMessageBox::finished, this, [this, box, yes] { answer(box->clickedButton() == yes); });
    m_box = box;
    box->show();
}

void ConfirmationDialog::accept()
{
    answer(true);
}

void ConfirmationDialog::reject()
{
    answer(false);
}

void ConfirmationDialog::answer(bool accepted)
{
    if (!m_visible) {
        return;
    }
    m_visible = false;
    if (QMessageBox* box = m_box.data()) {
        m_box.clear();
        // The box may be answering now: it closes and deletes itself later.
        disconnect(box, nullptr, this, nullptr);
        box->close();
    }
    emit visibleChanged();
    if (accepted) {
        emit this->accepted();
    } else {
        emit rejected();
    }
}
