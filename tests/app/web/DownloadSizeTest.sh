#!/usr/bin/env bash
# The page's download: every file a browser fetches to show the menu and play the first level (the whole
# page folder: the page, the game, its data package, the manifest and icons) comes to at most 6 MB once
# gzip-compressed, as a web server would send it. Prints each file's size raw and compressed.
# Usage: DownloadSizeTest.sh PAGE_DIR
set -euo pipefail
page=$1
limit=6000000 # bytes, gzip -9
[ -f "$page/edgefall.data" ] || { echo "web_download_size: no built page in $page" >&2; exit 1; }
total_raw=0
total_gzip=0
while IFS= read -r -d '' file; do
  raw=$(stat -c %s "$file")
  packed=$(gzip -9 -c "$file" | wc -c)
  printf '%-28s %10d B raw %10d B gzip\n' "${file#"$page"/}" "$raw" "$packed"
  total_raw=$((total_raw + raw))
  total_gzip=$((total_gzip + packed))
done < <(find "$page" -type f -print0 | sort -z)
printf '%-28s %10d B raw %10d B gzip (at most %d)\n' total "$total_raw" "$total_gzip" "$limit"
if [ "$total_gzip" -gt "$limit" ]; then
  echo "web_download_size: the page downloads $total_gzip B gzip, more than $limit" >&2
  exit 1
fi
