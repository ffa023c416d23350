// Everything a bilinear conversion works out from the sizes alone: where each column and row
// samples the frame, the vector column table, and the buffers for two rows' horizontal
// results. A thread keeps its last plan, so that frames of one size convert without any of
// it being worked out or allocated again.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/pixels/bilinear_layout.h"
#include "engine/pixels/bilinear_planar_columns.h"

namespace pixels {

struct BilinearSizes {
  uint32_t sourceWidth = 0, width = 0, frameHeight = 0, height = 0;
  bool operator==(const BilinearSizes&) const = default;
};

struct BilinearPlan {
  BilinearSizes sizes;
  BilinearColumns columns;
  std::vector<BilinearRow> rows;
  std::unique_ptr<PlanarColumns> planar;  // made on first use
  std::vector<double> buffers[2];         // sized by their user

  const PlanarColumns& Planar();
};

// The plan for these sizes (each at least 1); throws std::bad_alloc.
BilinearPlan& PlanBilinear(const BilinearSizes& sizes);

}  // namespace pixels
