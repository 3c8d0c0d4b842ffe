#!/usr/bin/env bash
# `orvo autoplay --episodes 5` end to end through Tessaron Ep05's closet start, in fresh temporary data
# folders, once with the first choices and once with random ones (which also buys with gems and a video).
# The checks read the saved game as the game stores it (the PlayerData record in prefs.db) and the
# requirement and prices from the bundled content, not from this script:
#   - the heroine wears an outfit of the type Ep05 asks for and one of the lipsticks it admits;
#   - every item she wears is owned, unless it is still the look a new player starts with (the game's own
#     record after one episode, played in another fresh folder);
#   - every closet purchase the analytics log names is a catalogue item, paid at its catalogue price in its
#     currency (or free, or by a video), owned afterwards, and counted in the summary's closet line;
#   - the wallet holds exactly what the game credited, less the other spending and the catalogue prices of
#     what the closet sold for cash and gems.
# Usage: autoplay_closet.sh ORVO_EXECUTABLE CONTENT_DIR
set -euo pipefail
orvo=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "autoplay closet e2e: $*" >&2; exit 1; }

# The game's own starting look: one episode, long before any closet.
start=$("$orvo" autoplay --data-dir "$data/start" --content "$content" --seed 5 --episodes 1) ||
  fail "the one-episode run failed: $start"
grep -q "closet unlocks: 0 free, 0 cash, 0 gems, 0 video" <<<"$start" || fail "the first episode used the closet: $start"

if ! command -v python3 >/dev/null; then
  echo "autoplay closet e2e: SKIPPED the saved record's checks: no python3 to read prefs.db"
fi

for run in "first 5" "random 2"; do
  read -r choice seed <<<"$run"
  folder="$data/$choice-$seed"
  out=$("$orvo" autoplay --data-dir "$folder" --content "$content" --choice "$choice" --seed "$seed" --episodes 5) ||
    fail "--choice $choice --seed $seed failed: $out"
  echo "$out"
  grep -q "episode 5/5 done: Tessaron Ep05" <<<"$out" || fail "--choice $choice: Ep05 was not played: $out"
  grep -q "every episode ended normally" <<<"$out" || fail "--choice $choice: an episode did not end normally: $out"
  grep -Eq "closet unlocks: [0-9]+ free" <<<"$out" || fail "--choice $choice: the summary has no closet line: $out"
  grep -q "closet unlocks: 0 free, 0 cash, 0 gems, 0 video" <<<"$out" &&
    fail "--choice $choice: Ep05 went on without the robot unlocking anything in the closet: $out"
  command -v python3 >/dev/null || continue

  python3 - "$folder" "$data/start" "$content" "$out" <<'PY' || fail "--choice $choice --seed $seed: the saved record is wrong (above)"
import json, re, sqlite3, sys
from pathlib import Path

folder, start_folder, content, summary = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4]
faults = []

def record(where):
    db = sqlite3.connect(f"file:{where / 'prefs.db'}?mode=ro", uri=True)
    try:
        (text,) = db.execute("select value from prefs where key = 'PlayerData'").fetchone()
    finally:
        db.close()
    return json.loads(text)

def analytics(where):
    return [json.loads(line) for line in (where / "analytics.jsonl").read_text().splitlines() if line.strip()]

player, starting = record(folder), record(start_folder)
look, first_look = player["makeupSculpt"], starting["makeupSculpt"]
catalogue = json.loads((content / "dressup/catalogue.json").read_text())
tessaron = next(d for d in json.loads((content / "story/dramas.json").read_text())["deamaObjectArray"]
                if d["dramaName"] == "Tessaron")
graph = json.loads((content / tessaron["dramaNameTree"]).read_text())
ep05 = next(n["sceneData"] for n in graph["nodes"] if n.get("sceneData", {}).get("episode") == "Ep05")
requirement = ep05["requirement"]
if not ep05.get("isStartClothChanging") or not requirement or not requirement["isOutfit"] or not requirement["isLipstick"]:
    sys.exit(f"Ep05 of the bundled content no longer starts in the closet asking for an outfit and a lipstick: {ep05}")

# The closet went through to its end in Ep05.
if not any(e.get("kind") == "progression" and e.get("status") == "Complete" and e.get("parts") == ["Tessaron", "005", "ClothChanging"]
           for e in analytics(folder)):
    faults.append("the analytics log has no completed closet in Ep05")

# ---- what she wears ----
outfits = catalogue["outfitsDatas"]
worn = look["suit"]
outfit = next((o for o in outfits if o["suitName"] == worn["suitName"] and o.get("modifyMaterial", "") == worn["modifyName"]), None)
if outfit is None:
    faults.append(f"the worn outfit {worn} is not in the catalogue")
elif outfit["suitType"] != requirement["outfit"]["suitType"]:
    faults.append(f"the worn outfit {worn} is of type {outfit['suitType']}, Ep05 asks for {requirement['outfit']['suitType']}")

lipsticks = catalogue["makeupData"]["lipstickColorDatas"]
admitted = [lipsticks[i["index"]] for i in requirement["lipstick"]["itemDatas"] if 0 <= i["index"] < len(lipsticks)]
if look["lipstickColor"] not in [l["lipstickColor"] for l in admitted]:
    faults.append(f"the worn lipstick {look['lipstickColor']} is none of those Ep05 admits: {[l['displayName'] for l in admitted]}")
if look["makeupValue"] != 1:
    faults.append(f"a lipstick is worn but the face's makeup switch is {look['makeupValue']}")

# Each worn value against its owned list; a value a new player starts with needs no purchase.
for what, worn_key, owned_key in [("outfit", "suit", "unlockSuit"), ("hair style", "haircutName", "haircutNames"),
                                  ("hair colour", "haircutColor", "unlockHaircutColors"),
                                  ("makeup", "makeupColor", "unlockMakeupColors"),
                                  ("lipstick", "lipstickColor", "unlockLipstickColors"), ("lens", "eyeName", "unlockEyeNames")]:
    if look[worn_key] not in look[owned_key] and look[worn_key] != first_look[worn_key]:
        faults.append(f"the worn {what} {look[worn_key]} is not owned: {look[owned_key]}")
    lost = [item for item in first_look[owned_key] if item not in look[owned_key]]
    if lost:
        faults.append(f"owned {what} entries were lost: {lost}")

# ---- what the closet sold ----
names = {0: "Cash", 1: "Gem", 2: "RV"}
def priced(items, ident, price_key="price"):
    return {ident(i): (names[i["currencyType"]], i[price_key], i) for i in items}
makeup, hair = catalogue["makeupData"], catalogue["haircutData"]
categories = {
    "Outfit": (priced(outfits, lambda o: o["suitName"] + o.get("modifyMaterial", ""), "currencyValue"), "unlockSuit",
               lambda o: {"suitName": o["suitName"], "modifyName": o.get("modifyMaterial", "")}),
    "Haircut": (priced(hair["hairStyles"], lambda h: h["name"]), "haircutNames", lambda h: h["name"]),
    "HaircutColor": (priced(hair["hairColors"], lambda h: h["displayName"]), "unlockHaircutColors",
                     lambda h: {"highlightColor": h["highlightColor"], "defaultColor": h["defaultColor"]}),
    "Makeup": (priced(makeup["makeupColorDatas"], lambda m: m["displayName"]), "unlockMakeupColors",
               lambda m: {k: m[k] for k in ("eyebrowColor", "eyeShadowColor", "blushColor")}),
    "Lipstick": (priced(lipsticks, lambda l: l["displayName"]), "unlockLipstickColors", lambda l: l["lipstickColor"]),
    "ContactLenses": (priced(makeup["contactLensList"], lambda c: c["displayName"]), "unlockEyeNames", lambda c: c["texture"]),
}

events = [e for e in analytics(folder) if e.get("kind") == "resource"]
bought = {"Free": 0, "Cash": 0, "Gem": 0, "RV": 0}
charged = {"Cash": 0, "Gem": 0}
for e in events:
    if e["flow"] != "Sink" or e["itemType"] not in categories:
        continue
    items, owned_key, owned_entry = categories[e["itemType"]]
    if e["itemId"] not in items:
        faults.append(f"the closet sold {e['itemType']} {e['itemId']}, which the catalogue does not hold")
        continue
    currency, price, item = items[e["itemId"]]
    if e["currency"] != "Free" and (e["currency"], int(e["amount"])) != (currency, price if currency != "RV" else 0):
        faults.append(f"{e['itemType']} {e['itemId']} was sold for {e['amount']} {e['currency']}, the catalogue asks {price} {currency}")
    if owned_entry(item) not in look[owned_key]:
        faults.append(f"{e['itemType']} {e['itemId']} was bought but is not owned: {look[owned_key]}")
    bought[e["currency"]] += 1
    if e["currency"] in charged:
        charged[e["currency"]] += price

line = re.search(r"closet unlocks: (\d+) free, (\d+) cash, (\d+) gems, (\d+) video", summary)
counted = dict(zip(["Free", "Cash", "Gem", "RV"], map(int, line.groups())))
if counted != bought:
    faults.append(f"the summary counts {counted} closet unlocks by currency, the game logged {bought}")

# ---- the wallet ----
# Credits less spending in `currency`, from a run's analytics log; with `without_closet` the closet's own
# sales are left out, to be charged at catalogue prices instead.
def balance(where, currency, without_closet=False):
    total = 0
    for e in analytics(where):
        if e.get("kind") != "resource" or e["currency"] != currency:
            continue
        if e["flow"] == "Source":
            total += int(e["amount"])
        elif not without_closet or e["itemType"] not in categories:
            total -= int(e["amount"])
    return total

for currency, field in [("Cash", "cashCount"), ("Gem", "gemCount")]:
    opening = starting[field] - balance(start_folder, currency)  # what a new player is given before any credit
    expected = opening + balance(folder, currency, without_closet=True) - charged[currency]
    if player[field] != expected:
        faults.append(f"the wallet holds {player[field]} {currency}; credits less spending and the closet's "
                      f"{charged[currency]} at catalogue prices leave {expected}")

print(f"saved record: wears {worn['suitName']} {worn['modifyName']} (type {outfit['suitType'] if outfit else '?'}), "
      f"lipstick {look['lipstickColor']}; closet bought {bought}, charged {charged}; "
      f"cash {player['cashCount']}, gems {player['gemCount']}")
for fault in faults:
    print("  " + fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY
done
echo "autoplay closet e2e: ok"
