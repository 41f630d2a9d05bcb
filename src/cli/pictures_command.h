// SPDX-License-Identifier: GPL-3.0-or-later
// `pictures GAME -o FOLDER`: every item's big and small picture as PNG files;
// `pictures GAME --replace ITEM big|small IMAGE.png [--dry-run]`: an item's picture replaced
// from a PNG file, written as a loose picture file through the all-or-nothing writer.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace tarvex::cli {

struct PicturesRequest {
  std::filesystem::path game;
  std::filesystem::path output;  // -o: the folder for every picture
  bool replace = false;
  std::string item, kind;        // --replace ITEM big|small IMAGE
  std::filesystem::path image;
  bool dry_run = false;
};

int RunPictures(const PicturesRequest& request, std::ostream& out);

}  // namespace tarvex::cli
