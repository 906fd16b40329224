#include "game/puzzle/Solver.hpp"

#include "game/puzzle/SlideRule.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace game {

namespace {

struct CompNeed {
  int comp;
  GridBits need;
  friend bool operator==(const CompNeed&, const CompNeed&) = default;
};

struct CompNeedHash {
  std::size_t operator()(const CompNeed& k) const noexcept {
    return k.need.hash() ^ (static_cast<std::size_t>(k.comp) * 0x9E3779B97F4A7C15ull);
  }
};

// Breadth-first tree over the stop graph from one cell, optionally without the edges that
// paint any cell of `avoid`. parentEdge[c] is the edge that first reached c, -1 for the root
// and -2 for cells not reached.
std::vector<int> stopTree(int cells, int root, const std::vector<std::int16_t>& target,
                          const std::vector<GridBits>& seg, const GridBits* avoid) {
  std::vector<int> parentEdge(static_cast<std::size_t>(cells), -2);
  std::vector<int> queue;
  queue.reserve(static_cast<std::size_t>(cells));
  parentEdge[static_cast<std::size_t>(root)] = -1;
  queue.push_back(root);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int u = queue[head];
    for (int d = 0; d < 4; ++d) {
      const int e = u * 4 + d;
      const int t = target[static_cast<std::size_t>(e)];
      if (t < 0 || parentEdge[static_cast<std::size_t>(t)] != -2) continue;
      if (avoid && seg[static_cast<std::size_t>(e)].intersects(*avoid)) continue;
      parentEdge[static_cast<std::size_t>(t)] = e;
      queue.push_back(t);
    }
  }
  return parentEdge;
}

// The edges from the root of a stopTree to `cell`, in walking order.
std::vector<int> treePath(const std::vector<int>& parentEdge, int cell) {
  std::vector<int> edges;
  for (int e = parentEdge[static_cast<std::size_t>(cell)]; e >= 0; e = parentEdge[static_cast<std::size_t>(e / 4)])
    edges.push_back(e);
  std::reverse(edges.begin(), edges.end());
  return edges;
}

}  // namespace

// Failed (component, still needed) pairs of one canFinish query. Different condensation paths
// can leave the same cells to paint at the same component; the memo keeps the search from
// redoing that work. It stays empty (and allocates nothing) on the common quick answers.
struct Solver::FailMemo {
  std::unordered_set<CompNeed, CompNeedHash> failed;
};

Solver::Solver(const GridLayout& layout) : layout_(layout), cells_(layout.cellCount()), free_(layout.freeCells()) {
  target_.assign(static_cast<std::size_t>(cells_ * 4), -1);
  seg_.assign(static_cast<std::size_t>(cells_ * 4), GridBits{});
  for (int i = 0; i < cells_; ++i) {
    const GridCell from = layout_.cellAt(i);
    for (int d = 0; d < 4; ++d) {
      const MOVE_SIDE side = allMoveSides[d];
      const int length = slideLength(layout_, from, side);
      if (length == 0) continue;
      GridBits& segment = seg_[static_cast<std::size_t>(edge(i, d))];
      GridCell cell = from;
      for (int k = 0; k < length; ++k) {
        cell.x += moveStepX(side);
        cell.z += moveStepZ(side);
        segment.set(layout_.index(cell));
      }
      target_[static_cast<std::size_t>(edge(i, d))] = static_cast<std::int16_t>(layout_.index(cell));
    }
  }
  buildComponents();
  buildCellClasses();
}

// Tarjan's algorithm, iterative. It closes a component only after every component reachable
// from it, so components come out numbered sinks first: every exit of component c leads to a
// component with a smaller number, which lets the reach sets be filled in one pass.
void Solver::buildComponents() {
  const auto n = static_cast<std::size_t>(cells_);
  comp_.assign(n, -1);
  std::vector<int> order(n, -1);
  std::vector<int> low(n, 0);
  std::vector<char> onStack(n, 0);
  std::vector<int> stack;
  struct Frame {
    int cell;
    int nextDir;
  };
  std::vector<Frame> calls;
  int counter = 0;
  const auto open = [&](int v) {
    order[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = counter++;
    stack.push_back(v);
    onStack[static_cast<std::size_t>(v)] = 1;
    calls.push_back({v, 0});
  };
  for (int root = 0; root < cells_; ++root) {
    if (order[static_cast<std::size_t>(root)] != -1) continue;
    open(root);
    while (!calls.empty()) {
      const int v = calls.back().cell;
      const auto vi = static_cast<std::size_t>(v);
      if (calls.back().nextDir < 4) {
        const int w = target_[static_cast<std::size_t>(edge(v, calls.back().nextDir++))];
        if (w < 0) continue;
        const auto wi = static_cast<std::size_t>(w);
        if (order[wi] == -1)
          open(w);
        else if (onStack[wi])
          low[vi] = std::min(low[vi], order[wi]);
        continue;
      }
      calls.pop_back();
      if (!calls.empty()) {
        const auto parent = static_cast<std::size_t>(calls.back().cell);
        low[parent] = std::min(low[parent], low[vi]);
      }
      if (low[vi] == order[vi]) {
        const int id = static_cast<int>(comps_.size());
        comps_.emplace_back();
        int w = -1;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[static_cast<std::size_t>(w)] = 0;
          comp_[static_cast<std::size_t>(w)] = id;
        } while (w != v);
      }
    }
  }

  for (int i = 0; i < cells_; ++i) {
    for (int d = 0; d < 4; ++d) {
      const int t = target_[static_cast<std::size_t>(edge(i, d))];
      if (t < 0) continue;
      const GridBits& segment = seg_[static_cast<std::size_t>(edge(i, d))];
      Component& from = comps_[static_cast<std::size_t>(comp_[static_cast<std::size_t>(i)])];
      const int to = comp_[static_cast<std::size_t>(t)];
      if (to == comp_[static_cast<std::size_t>(i)])
        from.internal |= segment;
      else
        from.out.push_back({to, segment});
    }
  }

  for (Component& c : comps_) {
    // Of two exits into the same component, the one painting a subset of the other's
    // cells is never the better choice.
    std::vector<OutEdge> kept;
    for (std::size_t a = 0; a < c.out.size(); ++a) {
      bool dominated = false;
      for (std::size_t b = 0; b < c.out.size() && !dominated; ++b) {
        if (a == b || c.out[a].comp != c.out[b].comp) continue;
        const bool subset = c.out[a].seg.isSubsetOf(c.out[b].seg);
        dominated = subset && (c.out[a].seg != c.out[b].seg || b < a);
      }
      if (!dominated) kept.push_back(c.out[a]);
    }
    c.out = std::move(kept);
  }

  for (std::size_t c = 0; c < comps_.size(); ++c) {
    Component& comp = comps_[c];
    for (const OutEdge& e : comp.out) comp.reachOut |= e.seg | comps_[static_cast<std::size_t>(e.comp)].reach;
    comp.reach = comp.internal | comp.reachOut;
  }
}

// Two cells painted by exactly the same slides are interchangeable for every question the
// dead-end search asks (a walk paints one exactly when it paints the other), so it branches
// over classes of such cells instead of over cells.
void Solver::buildCellClasses() {
  const int edges = cells_ * 4;
  const int words = (edges + 63) / 64;
  std::vector<std::vector<std::uint64_t>> paintedBy(static_cast<std::size_t>(cells_),
                                                    std::vector<std::uint64_t>(static_cast<std::size_t>(words), 0));
  for (int e = 0; e < edges; ++e) {
    const GridBits& segment = seg_[static_cast<std::size_t>(e)];
    for (int c = segment.next(0); c >= 0; c = segment.next(c + 1))
      paintedBy[static_cast<std::size_t>(c)][static_cast<std::size_t>(e / 64)] |= std::uint64_t{1} << (e % 64);
  }
  std::map<std::vector<std::uint64_t>, int> ids;
  cellClass_.assign(static_cast<std::size_t>(cells_), 0);
  for (int c = 0; c < cells_; ++c) {
    const auto [it, inserted] = ids.try_emplace(paintedBy[static_cast<std::size_t>(c)], static_cast<int>(ids.size()));
    cellClass_[static_cast<std::size_t>(c)] = it->second;
  }
}

int Solver::checkedIndex(GridCell cell) const {
  if (!layout_.contains(cell))
    throw std::invalid_argument("Solver: painter cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.z) +
                                ") is off the " + std::to_string(layout_.width()) + " x " +
                                std::to_string(layout_.height()) + " board");
  return layout_.index(cell);
}

GridBits Solver::startPainted(GridCell start) const {
  GridBits painted;
  if (layout_.contains(start) && !layout_.isBlocked(start)) painted.set(layout_.index(start));
  return painted;
}

// Whether some condensation path from component `c` paints every cell of `need`. The walk
// paints everything inside each component it passes, so only the choice of the next
// component and of the exit edge into it branches.
//
// Cost: when the stop graph from here is strongly connected, or `c` is a sink, this is one
// subset test. In general it is a depth-first search over condensation paths, pruned as soon
// as the cells still needed are not all within reach, with failed (component, need) pairs
// remembered. That is exponential in the worst case (the number of paths in a DAG), but the
// condensation of a real wall is a handful of components, mostly one big one and a few
// pockets the painter cannot leave, so the search visits a few nodes.
bool Solver::coverFrom(int c, const GridBits& need, GridBits* covered, FailMemo& memo) const {
  const Component& comp = comps_[static_cast<std::size_t>(c)];
  const GridBits rest = need.minus(comp.internal);
  if (rest.none()) {
    if (covered) {
      // Go on to a sink, always toward the most new cells: a witness that paints more
      // leaves the dead-end search fewer cells to branch on.
      *covered = comp.internal;
      for (int at = c; !comps_[static_cast<std::size_t>(at)].out.empty();) {
        const std::vector<OutEdge>& exits = comps_[static_cast<std::size_t>(at)].out;
        std::size_t bestExit = 0;
        int bestGain = -1;
        for (std::size_t k = 0; k < exits.size(); ++k) {
          const int gain =
              (exits[k].seg | comps_[static_cast<std::size_t>(exits[k].comp)].reach).minus(*covered).count();
          if (gain > bestGain) {
            bestGain = gain;
            bestExit = k;
          }
        }
        *covered |= exits[bestExit].seg | comps_[static_cast<std::size_t>(exits[bestExit].comp)].internal;
        at = exits[bestExit].comp;
      }
    }
    return true;
  }
  if (!rest.isSubsetOf(comp.reachOut)) return false;
  if (!memo.failed.empty() && memo.failed.contains({c, rest})) return false;
  for (const OutEdge& e : comp.out) {
    const GridBits after = rest.minus(e.seg);
    if (!after.isSubsetOf(comps_[static_cast<std::size_t>(e.comp)].reach)) continue;
    if (coverFrom(e.comp, after, covered, memo)) {
      if (covered) *covered |= comp.internal | e.seg;
      return true;
    }
  }
  memo.failed.insert({c, rest});
  return false;
}

bool Solver::canFinishIndex(int cell, const GridBits& need) const {
  if (need.none()) return true;
  FailMemo memo;
  return coverFrom(comp_[static_cast<std::size_t>(cell)], need, nullptr, memo);
}

bool Solver::canFinish(GridCell painter, const GridBits& painted) const {
  return canFinishIndex(checkedIndex(painter), free_.minus(painted));
}

GridBits Solver::reachableStops(GridCell painter) const {
  const std::vector<int> tree = stopTree(cells_, checkedIndex(painter), target_, seg_, nullptr);
  GridBits stops;
  for (int c = 0; c < cells_; ++c)
    if (tree[static_cast<std::size_t>(c)] != -2) stops.set(c);
  return stops;
}

GridBits Solver::coverableCells(GridCell painter) const {
  return comps_[static_cast<std::size_t>(comp_[static_cast<std::size_t>(checkedIndex(painter))])].reach;
}

bool Solver::reachableStopsStronglyConnected(GridCell painter) const {
  return comps_[static_cast<std::size_t>(comp_[static_cast<std::size_t>(checkedIndex(painter))])].out.empty();
}

std::optional<GridCell> Solver::stopAfter(GridCell from, MOVE_SIDE side) const {
  if (side < RIGHT || side > DOWN) return std::nullopt;
  const int d = static_cast<int>(side) - 1;
  const int t = target_[static_cast<std::size_t>(edge(checkedIndex(from), d))];
  if (t < 0) return std::nullopt;
  return layout_.cellAt(t);
}

// ---- dead ends ----------------------------------------------------------------------------
//
// The first dead end on any walk is entered by an edge between two components (a move inside
// a component can always be undone, so it never turns a finishable position into one that is
// not), or it is the position itself. A walk reaching the exit edge e = (u -> v) leaves the
// painted set S; the position after e is a dead end when the condensation paths from v's
// component cannot paint free \ S.
//
// Painting more never hurts, so the question becomes: is there a set H of unpainted cells such
// that (1) the paths from v's component cannot paint all of H, and (2) u can be reached while
// painting no cell of H and e paints none of H either? (2) is plain reachability in the stop
// graph without the edges that paint H. The search grows H one cell at a time: whenever the
// component can still paint H, the path it found leaves some cells unpainted, and one of those
// must join H. Cells painted by the same slides are one choice, H sets already tried are not
// tried again, and an H that already cuts u off ends its branch. Most exits are settled at
// H = {} (the component can finish on its own) or at one cell (a pocket the painter cannot
// leave); the search is exponential only in how many cells must be left unpainted together.
std::optional<DeadEnd> Solver::findDeadEnd(GridCell painter, const GridBits& painted) const {
  const int root = checkedIndex(painter);
  const GridBits paintedFree = painted & free_;
  const GridBits need = free_.minus(paintedFree);

  if (!canFinishIndex(root, need)) {
    DeadEnd here{{}, painter, paintedFree, need.minus(coverableCells(painter))};
    if (here.stranded.none()) here.stranded = need;
    return here;
  }
  if (need.none()) return std::nullopt;

  const std::vector<int> tree = stopTree(cells_, root, target_, seg_, nullptr);

  // Exit edges of components, in the order the painter can first reach their start cell.
  std::vector<int> order;
  std::vector<int> exits;
  order.push_back(root);
  for (std::size_t head = 0; head < order.size(); ++head) {
    const int u = order[head];
    for (int d = 0; d < 4; ++d) {
      const int e = edge(u, d);
      const int t = target_[static_cast<std::size_t>(e)];
      if (t < 0) continue;
      if (comp_[static_cast<std::size_t>(t)] != comp_[static_cast<std::size_t>(u)]) exits.push_back(e);
      if (tree[static_cast<std::size_t>(t)] == e) order.push_back(t);
    }
  }

  std::unordered_map<GridBits, std::vector<int>> treesAvoiding;  // keyed by the classes avoided
  const auto treeAvoiding = [&](const GridBits& avoid, const GridBits& classes) -> const std::vector<int>& {
    auto it = treesAvoiding.find(classes);
    if (it == treesAvoiding.end())
      it = treesAvoiding.emplace(classes, stopTree(cells_, root, target_, seg_, &avoid)).first;
    return it->second;
  };

  for (const int e : exits) {
    const int u = e / 4;
    const int v = target_[static_cast<std::size_t>(e)];
    const int into = comp_[static_cast<std::size_t>(v)];
    const GridBits& exitSeg = seg_[static_cast<std::size_t>(e)];
    {
      // Even with nothing else painted on the way, the next component finishes alone.
      FailMemo memo;
      if (coverFrom(into, need.minus(exitSeg), nullptr, memo)) continue;
    }
    std::unordered_set<GridBits> tried;  // class sets of H already searched for this exit
    std::optional<DeadEnd> found;
    const auto search = [&](const auto& self, const GridBits& avoid, const GridBits& classes) -> bool {
      const std::vector<int>& reached = treeAvoiding(avoid, classes);
      if (reached[static_cast<std::size_t>(u)] == -2) return false;
      GridBits covered;
      FailMemo memo;
      if (!coverFrom(into, avoid, &covered, memo)) {
        DeadEnd end;
        end.painted = paintedFree;
        for (const int step : treePath(reached, u)) {
          end.moves.push_back(allMoveSides[step % 4]);
          end.painted |= seg_[static_cast<std::size_t>(step)];
        }
        end.moves.push_back(allMoveSides[e % 4]);
        end.painted |= exitSeg;
        end.painter = layout_.cellAt(v);
        end.stranded = avoid;
        found = std::move(end);
        return true;
      }
      const GridBits candidates = need.minus(covered).minus(exitSeg).minus(avoid);
      GridBits classesHere;
      for (int h = candidates.next(0); h >= 0; h = candidates.next(h + 1)) {
        const int cls = cellClass_[static_cast<std::size_t>(h)];
        if (classesHere.test(cls)) continue;
        classesHere.set(cls);
        GridBits nextClasses = classes;
        nextClasses.set(cls);
        if (!tried.insert(nextClasses).second) continue;
        GridBits nextAvoid = avoid;
        nextAvoid.set(h);
        if (self(self, nextAvoid, nextClasses)) return true;
      }
      return false;
    };
    if (search(search, GridBits{}, GridBits{})) return found;
  }
  return std::nullopt;
}

// ---- shortest solution -----------------------------------------------------------------------

namespace {

// A lower bound on the moves that finish a position, for the best-first search.
//
// Take unpainted cells such that no single slide the painter can still make paints two of
// them (picked greedily, cells with the fewest co-painted cells first). Each needs a move of its
// own. Before that move the painter has to get to where the move starts: from where it stands
// now, or from where the move that painted another picked cell ended. Each picked cell is
// charged its cheapest arrival, and arrivals that cost nothing need distinct predecessors, so
// those beyond a maximum matching of free arrivals cost at least one move more.
class MoveLowerBound {
 public:
  MoveLowerBound(int cells, const std::vector<std::int16_t>& target, const std::vector<GridBits>& seg,
                 const std::vector<int>& stops, const GridBits& need)
      : n_(static_cast<std::size_t>(cells)), coPainted_(n_), toPaint_(n_ * n_, far), between_(n_ * n_, far) {
    std::vector<GridBits> startsPainting(n_);  // stops with a slide that paints the cell
    std::vector<GridBits> endsPainting(n_);    // stops where such a slide ends
    for (const int u : stops) {
      for (int d = 0; d < 4; ++d) {
        const auto e = static_cast<std::size_t>(u * 4 + d);
        for (int c = seg[e].next(0); c >= 0; c = seg[e].next(c + 1)) {
          coPainted_[at(c)] |= seg[e];
          startsPainting[at(c)].set(u);
          endsPainting[at(c)].set(target[e]);
        }
      }
    }
    std::vector<std::uint8_t> distance(n_ * n_, far);  // [from * n + to], moves between stops
    std::vector<int> queue;
    for (const int a : stops) {
      queue.assign(1, a);
      distance[at(a) * n_ + at(a)] = 0;
      for (std::size_t head = 0; head < queue.size(); ++head) {
        const int u = queue[head];
        for (int d = 0; d < 4; ++d) {
          const int t = target[static_cast<std::size_t>(u * 4 + d)];
          if (t < 0 || distance[at(a) * n_ + at(t)] != far) continue;
          distance[at(a) * n_ + at(t)] = static_cast<std::uint8_t>(distance[at(a) * n_ + at(u)] + 1);
          queue.push_back(t);
        }
      }
    }
    for (int c = need.next(0); c >= 0; c = need.next(c + 1)) {
      for (const int a : stops) {
        std::uint8_t best = far;
        const GridBits& sources = startsPainting[at(c)];
        for (int b = sources.next(0); b >= 0; b = sources.next(b + 1))
          best = std::min(best, distance[at(a) * n_ + at(b)]);
        toPaint_[at(c) * n_ + at(a)] = best;
      }
    }
    for (int j = need.next(0); j >= 0; j = need.next(j + 1)) {
      for (int i = need.next(0); i >= 0; i = need.next(i + 1)) {
        std::uint8_t best = far;
        const GridBits& ends = endsPainting[at(j)];
        for (int a = ends.next(0); a >= 0; a = ends.next(a + 1)) best = std::min(best, toPaint_[at(i) * n_ + at(a)]);
        between_[at(i) * n_ + at(j)] = best;
      }
    }
    for (int c = need.next(0); c >= 0; c = need.next(c + 1)) pickOrder_.push_back(c);
    std::stable_sort(pickOrder_.begin(), pickOrder_.end(),
                     [&](int a, int b) { return coPainted_[at(a)].count() < coPainted_[at(b)].count(); });
  }

  // Moves still needed at least from `cell` with `need` unpainted (a subset of the cells
  // unpainted when the bound was built).
  int operator()(int cell, const GridBits& need) const {
    int picked[GridBits::capacity];
    int count = 0;
    GridBits left = need;
    for (const int c : pickOrder_) {
      if (!left.test(c)) continue;
      picked[count++] = c;
      left = left.minus(coPainted_[at(c)]);
      if (left.none()) break;
    }
    int bound = count;
    GridBits freeFrom[GridBits::capacity];  // per picked cell with a free arrival: its predecessors
    int freeCount = 0;
    for (int k = 0; k < count; ++k) {
      const std::size_t i = at(picked[k]);
      GridBits from;
      int travel = toPaint_[i * n_ + at(cell)];
      if (travel == 0) from.set(count);  // index `count` stands for the painter's own cell
      for (int m = 0; m < count; ++m) {
        if (m == k) continue;
        const int t = between_[i * n_ + at(picked[m])];
        if (t == 0) from.set(m);
        travel = std::min(travel, t);
      }
      bound += travel;
      if (travel == 0) freeFrom[freeCount++] = from;
    }
    if (freeCount > 1) {
      int owner[GridBits::capacity + 1];
      std::fill(owner, owner + count + 1, -1);
      int matched = 0;
      for (int z = 0; z < freeCount; ++z) {
        GridBits seen;
        const auto augment = [&](const auto& self, int k) -> bool {
          const GridBits options = freeFrom[k].minus(seen);
          for (int m = options.next(0); m >= 0; m = options.next(m + 1)) {
            seen.set(m);
            if (owner[m] < 0 || self(self, owner[m])) {
              owner[m] = k;
              return true;
            }
          }
          return false;
        };
        if (augment(augment, z)) ++matched;
      }
      bound += freeCount - matched;
    }
    return bound;
  }

 private:
  static constexpr std::uint8_t far = std::numeric_limits<std::uint8_t>::max();
  static std::size_t at(int i) { return static_cast<std::size_t>(i); }

  std::size_t n_;
  std::vector<GridBits> coPainted_;
  std::vector<std::uint8_t> toPaint_;  // [cell * n + stop]: moves from the stop to a slide painting the cell
  std::vector<std::uint8_t> between_;  // [to * n + from]: after painting `from`, moves before painting `to`
  std::vector<int> pickOrder_;
};

// Positions of the best-first search, stored once; the table maps (painter, painted) to them.
struct SearchNode {
  GridBits painted;
  std::int32_t parent;
  std::uint16_t g;  // moves from the root by the best route known
  std::uint8_t h;   // lower bound on the moves still needed
  std::uint8_t cell;
  std::uint8_t move;  // index into allMoveSides of the move that led here
  bool dead;          // this position cannot be finished
  bool expanded;      // expanded with its current g
};

class PositionTable {
 public:
  PositionTable() : slots_(1u << 12) {}

  // Index of the node for (cell, painted), or -1 with `slot` set to where it would go.
  std::int32_t find(const std::vector<SearchNode>& nodes, int cell, const GridBits& painted, std::size_t& slot) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t h = hashOf(cell, painted);
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    slot = static_cast<std::size_t>(h & mask);
    while (true) {
      const Slot& s = slots_[slot];
      if (s.id < 0) return -1;
      if (s.tag == tag) {
        const SearchNode& n = nodes[static_cast<std::size_t>(s.id)];
        if (n.cell == cell && n.painted == painted) return s.id;
      }
      slot = (slot + 1) & mask;
    }
  }

  void insert(const std::vector<SearchNode>& nodes, std::size_t slot, std::int32_t id) {
    const SearchNode& n = nodes[static_cast<std::size_t>(id)];
    slots_[slot] = {id, static_cast<std::uint32_t>(hashOf(n.cell, n.painted) >> 32)};
    if (++used_ * 2 > slots_.size()) grow(nodes);
  }

 private:
  struct Slot {
    std::int32_t id = -1;
    std::uint32_t tag = 0;  // high hash bits, so most mismatches never touch the node
  };

  // 64 bits wherever size_t is narrower (wasm32): the tag takes the high half.
  static std::uint64_t hashOf(int cell, const GridBits& painted) {
    std::uint64_t h = painted.hash() ^ (static_cast<std::uint64_t>(cell + 1) * 0xD6E8FEB86659FD93ull);
    h ^= h >> 32;
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
  }

  void grow(const std::vector<SearchNode>& nodes) {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.id < 0) continue;
      const SearchNode& n = nodes[static_cast<std::size_t>(s.id)];
      auto slot = static_cast<std::size_t>(hashOf(n.cell, n.painted) & mask);
      while (slots_[slot].id >= 0) slot = (slot + 1) & mask;
      slots_[slot] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

struct SearchRun {
  int upperBound = 0;            // length of the best solution known; only shorter ones are sought
  std::vector<MOVE_SIDE> moves;  // set when a shorter one was found
  std::size_t expanded = 0;
  bool complete = false;  // nothing shorter than upperBound exists
};

// Best-first search over positions for a solution shorter than run.upperBound.
//
// Positions are ordered by 2g + weight * h (weight in halves: 2 is plain A*, larger values
// reach a solution sooner at the price of proving less). h is admissible, and carried from
// parent to child as at least h(parent) - 1, which keeps plain A*'s f from ever decreasing.
// A position found again by a shorter route is opened again. Positions that cannot beat the
// best solution (g + h >= upperBound) or cannot be finished at all are cut off; when nothing
// else is left the best solution is optimal, whatever the weight. Among equal keys the
// position pushed last goes first, which dives toward a goal once the bound is tight.
template <typename CanFinish>
void bestFirstSearch(const std::vector<std::int16_t>& target, const std::vector<GridBits>& seg, const GridBits& free,
                     int root, const GridBits& rootPainted, const MoveLowerBound& bound, int weight, std::size_t budget,
                     const CanFinish& canFinish, SearchRun& run) {
  std::vector<SearchNode> nodes;
  PositionTable table;
  std::vector<std::vector<std::int32_t>> open;
  const auto keyOf = [weight](const SearchNode& node) { return 2 * node.g + weight * node.h; };
  std::size_t key = 0;  // the bucket being expanded; a weighted key can fall below it
  const auto push = [&](std::int32_t id) {
    const auto k = static_cast<std::size_t>(keyOf(nodes[static_cast<std::size_t>(id)]));
    if (k >= open.size()) open.resize(k + 1);
    open[k].push_back(id);
    key = std::min(key, k);
  };

  const int rootH = bound(root, free.minus(rootPainted));
  nodes.push_back({rootPainted, -1, 0, static_cast<std::uint8_t>(std::min(rootH, 255)), static_cast<std::uint8_t>(root),
                   0, false, false});
  {
    std::size_t slot = 0;
    table.find(nodes, root, rootPainted, slot);
    table.insert(nodes, slot, 0);
  }
  push(0);

  std::int32_t goalParent = -1;
  int goalMove = 0;
  run.complete = false;
  while (true) {
    while (key < open.size() && open[key].empty()) ++key;
    if (key >= open.size()) break;
    // In plain A* every key from here on is at least 2 * upperBound: nothing shorter is left.
    if (weight == 2 && key >= static_cast<std::size_t>(2 * run.upperBound)) break;
    {
      const std::int32_t id = open[key].back();
      open[key].pop_back();
      SearchNode& current = nodes[static_cast<std::size_t>(id)];
      if (current.expanded || static_cast<std::size_t>(keyOf(current)) != key)
        continue;  // opened again elsewhere, or already expanded at this g
      if (current.g + current.h >= run.upperBound) continue;
      if (budget != 0 && run.expanded >= budget) goto stopped;
      current.expanded = true;
      ++run.expanded;
      const SearchNode node = current;
      for (int d = 0; d < 4; ++d) {
        const auto e = static_cast<std::size_t>(node.cell * 4 + d);
        const int t = target[e];
        if (t < 0) continue;
        const GridBits painted = node.painted | seg[e];
        const int g = node.g + 1;
        const GridBits need = free.minus(painted);
        if (need.none()) {
          if (g < run.upperBound) {
            run.upperBound = g;
            goalParent = id;
            goalMove = d;
          }
          continue;
        }
        if (g + 1 >= run.upperBound) continue;
        std::size_t slot = 0;
        const std::int32_t known = table.find(nodes, t, painted, slot);
        if (known >= 0) {
          SearchNode& seen = nodes[static_cast<std::size_t>(known)];
          if (seen.dead || seen.g <= g) continue;
          seen.g = static_cast<std::uint16_t>(g);
          seen.h = static_cast<std::uint8_t>(std::max<int>(seen.h, node.h - 1));
          seen.parent = id;
          seen.move = static_cast<std::uint8_t>(d);
          seen.expanded = false;
          if (g + seen.h < run.upperBound) push(known);
          continue;
        }
        const bool dead = !canFinish(t, need);
        const int h = dead ? 0 : std::max(bound(t, need), node.h - 1);
        const auto newId = static_cast<std::int32_t>(nodes.size());
        nodes.push_back({painted, id, static_cast<std::uint16_t>(g), static_cast<std::uint8_t>(std::min(h, 255)),
                         static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(d), dead, false});
        table.insert(nodes, slot, newId);
        if (!dead && g + h < run.upperBound) push(newId);
      }
    }
  }
  run.complete = true;
stopped:
  if (goalParent >= 0) {
    run.moves.clear();
    run.moves.push_back(allMoveSides[goalMove]);
    for (std::int32_t id = goalParent; nodes[static_cast<std::size_t>(id)].parent >= 0;
         id = nodes[static_cast<std::size_t>(id)].parent)
      run.moves.push_back(allMoveSides[nodes[static_cast<std::size_t>(id)].move]);
    std::reverse(run.moves.begin(), run.moves.end());
    run.upperBound = static_cast<int>(run.moves.size());
  }
}

}  // namespace

// A quick complete solution, used as the first upper bound of the exact search: repeatedly
// take the nearest move that paints something new and keeps the wall finishable. One always
// exists while the position can be finished (the first new-painting move of any finishing
// walk is one), so this never gets stuck.
std::vector<MOVE_SIDE> Solver::greedyFinish(int cell, GridBits painted) const {
  std::vector<MOVE_SIDE> moves;
  GridBits need = free_.minus(painted);
  while (need.any()) {
    const std::vector<int> tree = stopTree(cells_, cell, target_, seg_, nullptr);
    std::vector<int> level{cell};
    int bestEdge = -1;
    int bestGain = 0;
    while (!level.empty() && bestEdge < 0) {
      std::vector<int> nextLevel;
      for (const int u : level) {
        for (int d = 0; d < 4; ++d) {
          const int e = edge(u, d);
          const int t = target_[static_cast<std::size_t>(e)];
          if (t < 0) continue;
          if (tree[static_cast<std::size_t>(t)] == e) nextLevel.push_back(t);
          const GridBits& segment = seg_[static_cast<std::size_t>(e)];
          const int gain = (segment & need).count();
          if (gain > bestGain && canFinishIndex(t, need.minus(segment))) {
            bestGain = gain;
            bestEdge = e;
          }
        }
      }
      level = std::move(nextLevel);
    }
    if (bestEdge < 0) return {};  // cannot happen for a finishable position; the caller checks first
    std::vector<int> path = treePath(tree, bestEdge / 4);
    path.push_back(bestEdge);
    for (const int e : path) {
      moves.push_back(allMoveSides[e % 4]);
      need = need.minus(seg_[static_cast<std::size_t>(e)]);
    }
    cell = target_[static_cast<std::size_t>(bestEdge)];
  }
  return moves;
}

// The greedy solution bounds the search from the start. Plain A* then either proves the best
// solution optimal within the budget, or a weighted search (w = 2) spends half as much again
// looking for a shorter one; whatever it finds is returned with optimal = false unless it
// too ran out of positions to try.
SolveResult Solver::solve(GridCell painter, const GridBits& painted, const SolveOptions& options) const {
  SolveResult result;
  const int root = checkedIndex(painter);
  const GridBits rootPainted = painted & free_;
  const GridBits rootNeed = free_.minus(rootPainted);
  if (rootNeed.none()) {
    result.solved = result.optimal = true;
    return result;
  }
  if (!canFinishIndex(root, rootNeed)) {
    result.optimal = true;
    return result;
  }

  SearchRun run;
  run.moves = greedyFinish(root, rootPainted);
  run.upperBound = static_cast<int>(run.moves.size());
  result.solved = true;

  const std::vector<int> tree = stopTree(cells_, root, target_, seg_, nullptr);
  std::vector<int> stops;
  for (int u = 0; u < cells_; ++u)
    if (tree[static_cast<std::size_t>(u)] != -2) stops.push_back(u);
  const MoveLowerBound bound(cells_, target_, seg_, stops, rootNeed);
  const auto canFinishHere = [this](int cell, const GridBits& need) { return canFinishIndex(cell, need); };

  bestFirstSearch(target_, seg_, free_, root, rootPainted, bound, 2, options.maxExpandedStates, canFinishHere, run);
  result.expandedStates = run.expanded;
  if (!run.complete) {
    SearchRun quick;
    quick.upperBound = run.upperBound;
    bestFirstSearch(target_, seg_, free_, root, rootPainted, bound, 4, options.maxExpandedStates / 2 + 1, canFinishHere,
                    quick);
    result.expandedStates += quick.expanded;
    if (!quick.moves.empty()) run.moves = std::move(quick.moves);
    run.complete = quick.complete;
  }
  result.moves = std::move(run.moves);
  result.optimal = run.complete;
  return result;
}

SolveResult Solver::solveExact(GridCell painter, const GridBits& painted) const {
  SolveOptions unlimited;
  unlimited.maxExpandedStates = 0;
  return solve(painter, painted, unlimited);
}

std::optional<int> Solver::minimalMoveCount(GridCell painter, const GridBits& painted) const {
  const SolveResult result = solveExact(painter, painted);
  if (!result.solved) return std::nullopt;
  return static_cast<int>(result.moves.size());
}

}  // namespace game
