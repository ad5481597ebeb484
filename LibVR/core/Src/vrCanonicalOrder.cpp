#include "vrCanonicalOrder.h"

vrCanonicalOrder::vrCanonicalOrder() = default;

vrCanonicalOrder::~vrCanonicalOrder() = default;
