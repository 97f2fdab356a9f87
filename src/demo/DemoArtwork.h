#pragma once

#include <QImage>

// Pictures of the demo shop's plants. They are drawn here rather than taken
// from photographs, so the sample carries nobody else's pictures. Each plant
// stands in its pot on a table in front of a plain wall, seen from the side.
namespace DemoArtwork {

enum class Subject {
    ArecaPalm,
    SnakePlant,
    BostonFern,
    BarrelCactus,
    BunnyEarCactus,
    AloeVera,
    JadePlant,
    Rose,
    Hibiscus,
    Jasmine,
    Marigold,
    Bougainvillea,
    FicusBonsai,
    JuniperBonsai,
    RubberPlant,
    FiddleLeafFig,
    PeaceLily,
    MoneyPlant,
    Tulsi,
    CurryLeaf,
    LuckyBamboo,
};

// A square picture of `subject`, `side` pixels wide. The same subject and
// variation always give the same picture; the variation varies leaves and flowers.
QImage draw(Subject subject, int side, quint32 variation);

} // namespace DemoArtwork
