#include "records/PlantWindow.h"

#include "data/DbError.h"
#include "ui/Artwork.h"
#include "ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// 4500 twips at 96 dots per inch.
constexpr int PhotoSide = 300;
constexpr int PhotoColumn = 6;

RecordFormParams plantParams() {
    RecordFormParams s;
    s.table = &TableDef::plant();
    s.objectName = QStringLiteral("plantfrm");
    s.title = QString(QLatin1String(""));
    s.heading = QStringLiteral("PLANT DETAILS");
    s.editableBoxes = {4, 5};
    s.searchPrompt = QStringLiteral("Enter Plant ID");
    s.deleteButtonName = QStringLiteral("cmddel");
    return s;
}

} // namespace

PlantWindow::PlantWindow(Dialogs& dialogs, ConnectionFactory connections, QWidget* parent)
    : RecordForm(plantParams(), dialogs, std::move(connections), parent) {
    connect(button(QStringLiteral("cmddel")), &QPushButton::clicked, this,
            &PlantWindow::cmddel_Click);
    setFocusOrder({button(QStringLiteral("cmddel")), addListButton()});

    m_photo = new QLabel(fieldPanel());
    m_photo->setObjectName(QStringLiteral("imgPLANT"));
    m_photo->setFixedSize(PhotoSide, PhotoSide);
    // The whole picture covers the whole square; its proportions are not kept.
    m_photo->setScaledContents(true);
    m_none = Artwork::noPicture(m_photo->size());
    m_photo->setPixmap(m_none);
    connect(&m_pictures, &PictureLoader::loaded, this, &PlantWindow::setPhoto);

    auto* row = new QHBoxLayout(fieldPanel());
    row->setContentsMargins(22, 22, 28, 22);
    row->setSpacing(28);
    row->addWidget(m_photo, 0, Qt::AlignTop);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    grid->setColumnMinimumWidth(1, 300);
    for (int i = 0; i < boxCount(); ++i) {
        grid->addWidget(labelFor(i), i, 0);
        grid->addWidget(box(i), i, 1);
    }
    grid->setRowStretch(boxCount(), 1);
    row->addLayout(grid);
}

void PlantWindow::showRowAtPosition() {
    try {
        showRow(rowAtPosition());
    } catch (const DbError& e) {
        dialogs().error(this, e.message());
    }
}

void PlantWindow::showRow(const std::optional<RecordStore::Row>& row) {
    showPicture(row ? row->value(PhotoColumn) : QString());
    RecordForm::showRow(row);
}

void PlantWindow::showPicture(const QString& path) {
    // Read from the file every time, never from a cache: a picture replaced
    // on disk must show at the next move. One that takes long shows the
    // placeholder until it comes.
    setPhoto(m_pictures.load(path, m_photo->size()).value_or(QImage()));
}

void PlantWindow::setPhoto(const QImage& image) {
    if (image.isNull()) {
        // Moving between plants without pictures changes nothing on screen:
        // setting the same pixmap again would repaint the box for nothing.
        if (m_photo->pixmap().cacheKey() != m_none.cacheKey())
            m_photo->setPixmap(m_none);
        return;
    }
    m_photo->setPixmap(QPixmap::fromImage(image));
}

void PlantWindow::completeNewRow(RecordStore::Row& row) {
    const auto answer =
        dialogs().input(this, QStringLiteral("Enter Plant Picture Absolute Address"));
    // Stored as typed; a cancelled prompt still adds the plant, without a picture.
    while (row.size() < PhotoColumn)
        row << QString(QLatin1String(""));
    row << answer.value_or(QString(QLatin1String("")));
}
