/*
 * Keeps one plan per thread and rebuilds it only when the sizes change, leaving the vector column
 * table to the first Planar() call.
 */
#include "engine/pixels/bilinear_plan.h"

#include "engine/pixels/bilinear.h"

namespace pixels {

const PlanarColumns& BilinearPlan::Planar() {
  if (!planar) planar = std::make_unique<PlanarColumns>(columns, sizes.sourceWidth);
  return *planar;
}

BilinearPlan& PlanBilinear(const BilinearSizes& sizes) {
  thread_local BilinearPlan plan;
  if (plan.sizes == sizes) return plan;
  // Zero sizes match no valid request, so a retry after a throw rebuilds. References returned
  // earlier now see the new plan.
  plan = BilinearPlan{};  // a failed allocation below leaves no stale plan behind
  BilinearPlan fresh;
  fresh.columns = LayOutColumns(BilinearPositions(sizes.sourceWidth, sizes.width), sizes.sourceWidth);
  const double scaleY = static_cast<double>(sizes.frameHeight) / sizes.height;
  fresh.rows.reserve(sizes.height);
  for (uint32_t y = 0; y < sizes.height; ++y) fresh.rows.push_back(LayOutRow(sizes.frameHeight, scaleY, y));
  fresh.sizes = sizes;
  plan = std::move(fresh);
  return plan;
}

}  // namespace pixels
