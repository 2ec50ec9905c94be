// The records that hold the engine's report files once read, and the load
// context every report parser reads (analysis kind, two-file year shift).
#pragma once

#include "core/KroLargeAllocator.h"
#include "hydrodata/KroFlowConstants.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// What one load needs from the analysis and its project.
struct KroResultsLoadContext {
    bool Parametric = false;
    bool TwoPeriod = false;
    bool TwoSeasons = false;
    bool IsTwoFileProject = false;
    QString PreFileName;
    QString PostFileName;
    int PreBeginYear = 0;
    int PreEndYear = 0;
    int ShiftedPostBeginYear = 0;
    int ShiftedPostEndYear = 0;
    int YearCount = 0;
    // The project's water year: Julian-day offset from 1 January of the water
    // year to its first day (-92 for a water year that starts on 1 October).
    int WaterYearKroDaysDiff = -92;

    // For the settings sheet of the result book: the analysis's own settings
    // as (name, value) rows, its name and when the engine last ran.
    QString AnalysisName;
    QString ProjectName;
    QList<QPair<QString, QString>> Settings;
    QDateTime LastRun;
    QString EngineVersion; // what the engine of the last run said of itself
};

struct TsReportHeader {
    QString Title;
    QString Subtitle;
    QString Subtitle2;
    QString PreFileName;
    QString PostFileName;
};

template <int Count>
struct KroNamedNumbers {
    QString Name;
    std::array<double, Count> Numbers{};
};

using TsRVAItem = KroNamedNumbers<11>;
using TsRVAAssessItem = KroNamedNumbers<9>;
using TsSCOItem = KroNamedNumbers<8>;
using TsPCTItem = KroNamedNumbers<12>;
using TsLSQItem = KroNamedNumbers<7>;

// A titled block of item rows; the row count is fixed per block.
template <typename Item>
struct KroItemGroup {
    QString GroupName;
    std::vector<Item> Items;
    explicit KroItemGroup(int count = 0) : Items(static_cast<size_t>(count)) {}
};

// Rows per parameter group #1 to #5, and of the EFC blocks.
inline constexpr std::array<int, 5> ParameterGroupSizes = {12, 12, 2, 4, 3};
inline constexpr int EfcLowFlowCount = 12;
inline constexpr int EfcSeasonCount = 22;

struct TsRVA {
    TsReportHeader Header;
    QString PrePeriodText;
    QString PostPeriodText;
    std::array<KroItemGroup<TsRVAItem>, 5> Groups{KroItemGroup<TsRVAItem>(12), KroItemGroup<TsRVAItem>(12),
                                                  KroItemGroup<TsRVAItem>(2), KroItemGroup<TsRVAItem>(4),
                                                  KroItemGroup<TsRVAItem>(3)};
    double LowPulseThreshold = 0;
    double HighPulseThreshold = 0;
    QString AssessmentTitle;
    std::array<KroItemGroup<TsRVAAssessItem>, 5> AssessmentGroups{
        KroItemGroup<TsRVAAssessItem>(12), KroItemGroup<TsRVAAssessItem>(12), KroItemGroup<TsRVAAssessItem>(2),
        KroItemGroup<TsRVAAssessItem>(4), KroItemGroup<TsRVAAssessItem>(3)};
};

struct TsSCOChange {
    bool IsSet = false;
    double DeviationFactorChange = 0;
    double CvDeviationChange = 0;
};

struct KroScoGroup : KroItemGroup<TsSCOItem> {
    using KroItemGroup<TsSCOItem>::KroItemGroup;
    TsSCOChange Change;
};

struct TsPeriodSummary {
    QString Caption;
    double NormalizationFactor = 0;
    double MeanAnnualFlow = 0;
    double NonNormalizedMeanFlow = 0;
    double AnnualCV = 0;
    double FlowPredictability = 0;
    double ConstancyPredictability = 0;
    QString Warning;
    double FloodsIn60DayPeriod = 0;
    double FloodFreeSeason = 0;
};

struct TSCOBottomline {
    QString Label;
    double Value = 0;
};

struct TsSCO {
    TsReportHeader Header;
    TsPeriodSummary PreSummary;
    TsPeriodSummary PostSummary;
    std::array<KroScoGroup, 5> Groups{KroScoGroup(12), KroScoGroup(12), KroScoGroup(2), KroScoGroup(4), KroScoGroup(3)};
    double LowPulseThreshold = 0; // stored with group 4
    double HighPulseThreshold = 0;
    KroItemGroup<TsSCOItem> EfcLowFlows{EfcLowFlowCount};
    KroItemGroup<TsSCOItem> EfcSeason1{EfcSeasonCount};
    KroItemGroup<TsSCOItem> EfcSeason2{EfcSeasonCount};
    std::array<TSCOBottomline, 5> Bottomlines;
};

struct TsPCT {
    TsReportHeader Header;
    QString PrePeriodText;
    QString PostPeriodText;
    QString PreColumnTitle;
    QString PostColumnTitle;
    std::array<KroItemGroup<TsPCTItem>, 5> Groups{KroItemGroup<TsPCTItem>(12), KroItemGroup<TsPCTItem>(12),
                                                  KroItemGroup<TsPCTItem>(2), KroItemGroup<TsPCTItem>(4),
                                                  KroItemGroup<TsPCTItem>(3)};
    KroItemGroup<TsPCTItem> EfcMonthlyLowFlows{EfcLowFlowCount};
    KroItemGroup<TsPCTItem> EfcSeason1{EfcSeasonCount};
    KroItemGroup<TsPCTItem> EfcSeason2{EfcSeasonCount};
};

// Regression rows: 12 group-1 parameters, 21 of groups 2 to 5, 12 EFC
// monthly low flows, 22 of the first season and 22 of the second.
inline constexpr int LsqItemCount = 89;

struct TsLSQ {
    QString Title;
    QString Subtitle;
    QString Subtitle2;
    std::array<TsLSQItem, LsqItemCount> Items;
};

// One row of the annual summaries (or a statistic row of the box-and-whisker
// file): up to 89 numbers in file order.
struct TsANNYear {
    static constexpr int OneSeasonCount = 67;
    static constexpr int TwoSeasonCount = 89;

    QString Label;
    std::array<double, 12> Group1{};
    std::array<double, 21> Groups2to5{};
    std::array<double, 12> EfcMonthlyLow{};
    std::array<double, 22> EfcSeason1{};
    std::array<double, 22> EfcSeason2{};
    bool InPreFile = false;

    // Number i (0..88) in file order.
    double Number(int i) const;
    double& Number(int i);
};

struct TsANN {
    QString Title;
    QString Subtitle;
    QStringList Headings;
    std::vector<TsANNYear> Years;
};

struct TsBAWBlock {
    QString Caption;
    std::array<TsANNYear, 5> Rows; // minimum, lower line, centre, upper line, maximum
};

struct TsBAW {
    QString Title;
    QStringList Headings;
    TsBAWBlock Pre;
    TsBAWBlock Post;
};

struct TsEFCDay {
    int Day = 0;
    double Flow = 0;
    int EfcClass = 0;
    bool Interpolated = false;
    std::int16_t Year = 0;
    std::int16_t WaterDay = 0;
    bool InPreFile = false;
};

struct TsEFC {
    int WaterYearKroDaysDiff = -92; // the project's water year
    std::vector<TsEFCDay> Days;
};

struct TsFDCPoint {
    double Value = 0;
    double Probability = 0;
};

// Flow duration series: 0 annual and 1..12 the months January to December of
// the one (or pre-impact) period; 13 and 14..25 the same of the post-impact.
inline constexpr int FdcSeriesCount = 26;

// A data field of the flow duration report as its sheet shows it: a number,
// or (Number NaN) the next of the texts that read as no number. Field k of
// line i (both from 0) goes to column k + 1 of row i + 1.
struct TsFDCField {
    double Number = 0;
    std::uint32_t Line = 0;
    std::uint32_t Column = 0;
};

struct TsFDC {
    TsReportHeader Header;
    QString CaptionLine1;
    QString CaptionLine2;
    QString SeriesHeadingLine;
    QString ColumnHeadingLine;
    qsizetype LineCount = 0; // lines of the report
    std::vector<TsFDCField, KroLargeAllocator<TsFDCField>> Fields; // the data lines' non-blank fields, line by line
    QStringList FieldTexts;
    std::array<std::vector<TsFDCPoint>, FdcSeriesCount> Series;
    std::array<int, 2 * FdcSeriesCount> ColumnMap{};
    std::array<int, FdcSeriesCount> Counters{};
};
