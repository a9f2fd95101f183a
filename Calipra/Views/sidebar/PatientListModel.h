#pragma once

#include "Calipra/Views/lists/KeyedListModel.h"
#include "Calipra/Views/sidebar/PatientListRow.h"
#include "Calipra/Views/sidebar/SidebarListing.h"

#include <QHash>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace calipra {

// The rows of the sidebar's patient list, one per listed patient in on-screen order, for a
// ListView that makes only the rows it shows. A collapsed group keeps its first patient as a
// hidden row, so that the group's header still has a row to stand above. A change reaches only
// the rows it concerns: a selection or a patient's progress changes single rows, a search or a
// collapsed group removes and inserts the rows that differ.
class PatientListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::SidebarListing* listing READ listing WRITE setListing NOTIFY listingChanged)
    // The names of the groups whose patients are not shown.
    Q_PROPERTY(QStringList collapsedGroups READ collapsedGroups WRITE setCollapsedGroups NOTIFY collapsedGroupsChanged)
    // Per group name ("" for the patients in no group) a map of its `count` of listed patients
    // and of how many of them are `complete`.
    Q_PROPERTY(QVariantMap groupCounts READ groupCounts NOTIFY groupCountsChanged)
    // The row of the selected patient, -1 while it is not listed.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY currentRowChanged)

public:
    enum Role {
        PatientIDRole = Qt::UserRole + 1,
        TitleRole,
        GroupRole,
        HiddenRole,
        FilledRole,
        CompleteRole,
        MultiRole,
        CurrentRole,
    };
    Q_ENUM(Role)

    explicit PatientListModel(QObject* parent = nullptr);

    [[nodiscard]] SidebarListing* listing() const { return m_listing; }
    void setListing(SidebarListing* listing);
    [[nodiscard]] const QStringList& collapsedGroups() const { return m_collapsedGroups; }
    void setCollapsedGroups(const QStringList& groups);
    [[nodiscard]] QVariantMap groupCounts() const;
    [[nodiscard]] int currentRow() const;

    // For the keyboard: the patient `steps` shown rows from the selected one (clamped to the
    // list), and the first shown one whose code or title starts with the prefix; "" for none.
    [[nodiscard]] Q_INVOKABLE QString patientAfter(int steps) const;
    [[nodiscard]] Q_INVOKABLE QString patientStartingWith(const QString& prefix) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void listingChanged();
    void collapsedGroupsChanged();
    void groupCountsChanged();
    void currentRowChanged();

private:
    void followModel();
    void rebuild();
    void refreshSelection();
    void refreshAllProgress();
    void refreshProgress(const QUuid& patientID);
    void emitRowChanged(const QUuid& patientID, const QList<int>& roles);
    [[nodiscard]] AppModel* model() const;

    QPointer<SidebarListing> m_listing;
    QPointer<AppModel> m_model;
    QStringList m_collapsedGroups;
    QList<PatientListRow> m_rows;
    QHash<QUuid, int> m_rowOf;
    // The selection the rows last showed, to tell which rows a new one changes.
    std::optional<QUuid> m_shownCurrent;
    QSet<QUuid> m_shownMulti;
};

} // namespace calipra
