#pragma once

#include "Calipra/App/AppModel.h"
#include "Calipra/Views/sidebar/PatientSection.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace calipra {

// The sidebar's view of the model's patients: searched, grouped into sections and put in the
// on-screen order that range selection runs through. It also hands QML the identifier lists the
// model's group and selection operations take.
class SidebarListing : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(QList<QUuid> visibleOrder READ visibleOrder NOTIFY listingChanged)
    // Whether any listed patient is in a group; without groups the list has no headers.
    Q_PROPERTY(bool showsGroups READ showsGroups NOTIFY listingChanged)
    // The slots a progress ring counts against.
    Q_PROPERTY(int photoSlotCount READ photoSlotCount CONSTANT)

public:
    explicit SidebarListing(QObject* parent = nullptr);

    [[nodiscard]] AppModel* model() const { return m_model; }
    void setModel(AppModel* model);
    [[nodiscard]] const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    // What the list shows, before groups are collapsed.
    [[nodiscard]] const QList<PatientSection>& sections() const { return m_sections; }
    [[nodiscard]] QList<QUuid> visibleOrder() const;
    [[nodiscard]] bool showsGroups() const;
    [[nodiscard]] static int photoSlotCount();

    // Whom a row's group actions apply to: the multi-selection when the row is part of it, else
    // the row's patient alone.
    [[nodiscard]] Q_INVOKABLE QList<QUuid> targetIDs(const QString& patientID) const;
    [[nodiscard]] Q_INVOKABLE QList<QUuid> selectedIDs() const;
    // Whom the new-group prompt applies to: the multi-selection, else the selected patient,
    // else nobody.
    [[nodiscard]] Q_INVOKABLE QList<QUuid> newGroupTargets() const;
    // The listed patient in the model's QML form, or null.
    [[nodiscard]] Q_INVOKABLE QVariant patient(const QString& patientID) const;

Q_SIGNALS:
    void modelChanged();
    void searchChanged();
    void listingChanged();

private:
    void rebuild();

    QPointer<AppModel> m_model;
    QString m_search;
    QList<PatientSection> m_sections;
};

} // namespace calipra
