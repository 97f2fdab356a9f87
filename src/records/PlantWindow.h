#pragma once

#include "records/RecordForm.h"
#include "ui/PictureLoader.h"

#include <QPixmap>

class QLabel;

// The plant catalogue, with each plant's photograph read from the file its
// row names, anew at every show.
class PlantWindow : public RecordForm {
    Q_OBJECT
public:
    PlantWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent = nullptr);

    using RecordForm::cmdedit_Click;
    using RecordForm::enableAllBoxes;
    using RecordForm::enableEditableBoxesOnly;
    void cmddel_Click() { deleteRecord(); }
    // Shows the row at the browse position: the photograph, then the boxes.
    void showRowAtPosition();
    // True while the shown plant's picture is still being read.
    bool isPictureLoading() const { return m_pictures.isPending(); }

protected:
    void showRow(const std::optional<RecordStore::Row>& row) override;
    void completeNewRow(RecordStore::Row& row) override;

private:
    void showPicture(const QString& path);
    // The picture, stretched over the box; the placeholder for a null one.
    void setPhoto(const QImage& image);

    QLabel* m_photo = nullptr;
    // The placeholder, made once: the box never changes size.
    QPixmap m_none;
    PictureLoader m_pictures;
};
