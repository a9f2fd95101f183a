#pragma once

#include "Calipra/App/AppModel.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

#include <optional>

namespace calipra {

// The state of the chairside presentation: which comparable slot is shown, the stages on either
// side of the divider, the divider's position and the two photos. It reads the selected
// patient's series once, when the model is set, and never changes the library.
class ChairsidePresentation : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // Raw names of the photographic slots photographed in at least two stages, in catalogue order.
    Q_PROPERTY(QStringList comparableSlots READ qmlComparableSlots NOTIFY seriesLoaded)
    // Index into comparableSlots; stays 0 when there is none.
    Q_PROPERTY(int slotIndex READ slotIndex NOTIFY slotIndexChanged)
    // The shown slot's name; empty when there is none.
    Q_PROPERTY(QString slotName READ slotName NOTIFY slotIndexChanged)
    // Labels of the stages holding a photo for the shown slot, in series order.
    Q_PROPERTY(QStringList stagesWithPhoto READ qmlStagesWithPhoto NOTIFY slotIndexChanged)
    // Stage labels shown left and right of the divider; empty for none.
    Q_PROPERTY(QString beforeStage READ qmlBeforeStage WRITE qmlSetBeforeStage NOTIFY beforeStageChanged)
    Q_PROPERTY(QString afterStage READ qmlAfterStage WRITE qmlSetAfterStage NOTIFY afterStageChanged)
    // The divider's position as a fraction of the width, always within 0…1.
    Q_PROPERTY(double fraction READ fraction WRITE setFraction NOTIFY fractionChanged)
    Q_PROPERTY(bool showsBeforeLabel READ showsBeforeLabel NOTIFY fractionChanged)
    Q_PROPERTY(bool showsAfterLabel READ showsAfterLabel NOTIFY fractionChanged)
    // The finished photos without annotations; null images where a photo is missing or unreadable.
    Q_PROPERTY(QImage beforeImage READ beforeImage NOTIFY imagesChanged)
    Q_PROPERTY(QImage afterImage READ afterImage NOTIFY imagesChanged)

public:
    explicit ChairsidePresentation(QObject* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    // Loads the selected patient's series and shows the first comparable slot, frontal smiling
    // when it is one of them.
    void setModel(AppModel* model);

    [[nodiscard]] const QList<ABOSlot>& comparableSlots() const { return m_comparableSlots; }
    [[nodiscard]] int slotIndex() const { return m_slotIndex; }
    [[nodiscard]] std::optional<ABOSlot> slot() const;
    [[nodiscard]] QString slotName() const;
    [[nodiscard]] QList<SeriesStage> stagesWithPhoto() const;
    [[nodiscard]] const std::optional<SeriesStage>& beforeStage() const { return m_beforeStage; }
    void setBeforeStage(const std::optional<SeriesStage>& stage);
    [[nodiscard]] const std::optional<SeriesStage>& afterStage() const { return m_afterStage; }
    void setAfterStage(const std::optional<SeriesStage>& stage);
    [[nodiscard]] double fraction() const { return m_fraction; }
    // Limits the value to 0…1.
    void setFraction(double fraction);
    [[nodiscard]] bool showsBeforeLabel() const;
    [[nodiscard]] bool showsAfterLabel() const;
    [[nodiscard]] const QImage& beforeImage() const { return m_beforeImage; }
    [[nodiscard]] const QImage& afterImage() const { return m_afterImage; }

    // Shows the next (+1) or previous (−1) comparable slot, wrapping around at both ends, with
    // the divider back in the middle and the first and last stage with a photo on either side.
    Q_INVOKABLE void step(int direction);
    // Moves the divider under a pointer at x over an area of the width.
    Q_INVOKABLE void dragDivider(double x, double width);

Q_SIGNALS:
    void modelChanged();
    void seriesLoaded();
    void slotIndexChanged();
    void beforeStageChanged();
    void afterStageChanged();
    void fractionChanged();
    void imagesChanged();

private:
    void load();
    void setSlotIndex(int index);
    void synchroniseStages();
    void refreshImages();
    [[nodiscard]] QImage imageAt(const std::optional<SeriesStage>& stage) const;

    [[nodiscard]] QStringList qmlComparableSlots() const;
    [[nodiscard]] QStringList qmlStagesWithPhoto() const;
    [[nodiscard]] QString qmlBeforeStage() const;
    void qmlSetBeforeStage(const QString& stage);
    [[nodiscard]] QString qmlAfterStage() const;
    void qmlSetAfterStage(const QString& stage);

    QPointer<AppModel> m_model;
    QList<Series> m_series;
    QList<ABOSlot> m_comparableSlots;
    int m_slotIndex = 0;
    std::optional<SeriesStage> m_beforeStage;
    std::optional<SeriesStage> m_afterStage;
    double m_fraction = 0.5;
    QImage m_beforeImage;
    QImage m_afterImage;
};

} // namespace calipra
