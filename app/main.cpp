#include <string>
#include <vector>

#include "core/vehicle_catalogue.h"
#include "platform/app/application.h"

int main(int argc, char** argv) {
    // The shop shows a picture of every machine of the catalogue.
    std::vector<std::string> machines;
    for (const auto& entry : furrow::VehicleCatalogue::Entries()) machines.emplace_back(entry.modelName);
    furrow::Application::SetPictureSubjects(std::move(machines));
    return furrow::Application::Main(argc, argv);
}
