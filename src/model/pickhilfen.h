// The pick helpers of the tools: each finds the object of one family of kinds
// under a drawing-area pixel (a line, an arc, a curve, a polygon, a bitmap,
// a wall line and its other side). They share the top-down scan, the group
// depth and the pickability test of objektanklicken and its pick radius, but
// change neither the selection nor the view. Every result slot is 0 when
// nothing was found.
//
// Owns allesanwaehlbar's use during a search (set to the pick-all argument,
// 0 afterwards). Writes polygonkante (store) when a polygon edge wins and
// fangfenster (anklicken.h); uses the point and curve buffers as scratch.
#pragma once

#include <cstdint>

// Topmost bitmap (kind 16) / metafile (kind 38) whose corner parallelogram
// contains the point.
void bitmapsuchen(std::int32_t px, std::int32_t py, std::int32_t& slot);
void metafilesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot);

// Nearest line or wall outline (the topmost among equals). With alle = 1
// also help lines and every polygon edge (the edge's number then goes to
// polygonkante), and fixed objects and objects of protected layers count.
void liniesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle);

// Nearest line other than the slot ausser, help lines included.
void linieanderesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::int32_t ausser);

// Topmost wall outline under the point, and the other side of that wall: the
// first wall outline of the same group, backwards first, that runs parallel
// (within a degree, either way) and is not collinear with it.
void wandliniensuchen(std::int32_t px, std::int32_t py, std::int32_t& partner, std::int32_t& wand);

// Topmost arc, circle or ellipse under the point (filled ones also up to the
// pick radius outside their rim).
void kreissuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle);

// Topmost Bezier curve or spline whose flattened outline passes the point.
void kurvesuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle);

// Topmost polygon whose area contains the point.
void polygonsuchen(std::int32_t px, std::int32_t py, std::int32_t& slot, std::uint8_t alle);
