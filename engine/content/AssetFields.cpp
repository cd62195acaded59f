/*
 * Ties the keys of sprite and clip files to the members they fill, and the enum spellings in those
 * files to their values. Each Describe passes members by reference, so the visitor decides what
 * happens to them. The strings are part of the data format: after a rename, existing files no
 * longer match. The asset's `name` is not listed, because the decoder sets it from the source.
 */
#include "engine/content/AssetFields.h"

namespace Engine {

void Describe(Sprite& s, FieldVisitor& v) {
    v.Field("kind", s.kind)
        .Field("glyph", s.glyph)
        .Field("shape", s.shape)
        .Field("fill", s.fill)
        .Field("outline", s.outline)
        .Field("outlineWidth", s.outlineWidth)
        .Field("cornerRadius", s.cornerRadius)
        .Field("ringThickness", s.ringThickness)
        .Field("points", s.points)
        .Field("imagePath", s.imagePath)
        .Field("label", s.label)
        .Field("labelColor", s.labelColor)
        .Field("size", s.size)
        .Field("pivot", s.pivot)
        .Field("rotation", s.rotation)
        .Field("mirror", s.mirror)
        .Field("tint", s.tint)
        .Field("cut", s.cut)
        .Field("canvasScale", s.canvasScale);
}

void Describe(AudioClip& c, FieldVisitor& v) {
    v.Field("length", c.length)
        .Field("sampleRate", c.sampleRate)
        .Field("channels", c.channels)
        .Field("synth", c.synth)
        .Field("frequency", c.frequency)
        .Field("volume", c.volume)
        .Field("attack", c.attack)
        .Field("release", c.release)
        .Field("notes", c.notes);
}

// Describes one entry of a clip's `notes`: {"frequency": 0, "seconds": 0.25} is a quarter-second
// rest.
void Describe(SynthNote& n, FieldVisitor& v) { v.Field("frequency", n.frequency).Field("seconds", n.seconds); }

// The argument only selects the overload; its value is ignored. The table is static, so the
// returned span stays valid after the call.
std::span<const EnumName<SpriteKind>> EnumNames(SpriteKind) {
    static constexpr EnumName<SpriteKind> names[] = {
        {"Glyph", SpriteKind::Glyph}, {"Shape", SpriteKind::Shape}, {"Image", SpriteKind::Image}};
    return names;
}

// The compiler does not tie this table to the enum, so a new ShapeKind also needs a row here to
// have a name in data files.
std::span<const EnumName<ShapeKind>> EnumNames(ShapeKind) {
    static constexpr EnumName<ShapeKind> names[] = {
        {"Rect", ShapeKind::Rect},       {"RoundedRect", ShapeKind::RoundedRect}, {"Circle", ShapeKind::Circle},
        {"Ellipse", ShapeKind::Ellipse}, {"Ring", ShapeKind::Ring},               {"Polygon", ShapeKind::Polygon}};
    return names;
}

std::span<const EnumName<SynthKind>> EnumNames(SynthKind) {
    static constexpr EnumName<SynthKind> names[] = {{"Tone", SynthKind::Tone},
                                                    {"Chime", SynthKind::Chime},
                                                    {"Noise", SynthKind::Noise},
                                                    {"Melody", SynthKind::Melody},
                                                    {"Silence", SynthKind::Silence}};
    return names;
}

}  // namespace Engine
