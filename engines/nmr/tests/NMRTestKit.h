#pragma once
// A small molecule behind the engine's input interfaces, data folders written on the fly, and
// a reset of the engine's process-wide state.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NMREngine.h"
#include "NMRResources.h"
#include "NMRResults.h"

namespace nmrtest {

class TestBond;

class TestAtom : public Spinquill::Atom {
public:
    TestAtom(int id, std::string type, double x, double y, double charge = 0.0)
        : id_(id)
        , type_(std::move(type))
        , x_(x)
        , y_(y)
        , charge_(charge)
    {
    }
    int GetId() const override { return id_; }
    Spinquill::Point2 GetXy() const override { return {x_, y_}; }
    Spinquill::Point3 GetXyz() const override { return {x_, y_, z_}; }
    double GetCharge() const override { return charge_; }
    std::string GetType() const override { return type_; }
    int GetNumBonds() const override { return static_cast<int>(bonds.size()); }
    std::set<Spinquill::Bond*, Spinquill::PtrIsLess> GetBonds() const override { return bonds; }

    std::set<Spinquill::Bond*, Spinquill::PtrIsLess> bonds;
    double z_ = 0.0;

private:
    int id_;
    std::string type_;
    double x_, y_, charge_;
};

class TestBond : public Spinquill::Bond {
public:
    TestBond(int id, TestAtom* a, TestAtom* b, int type, int attr)
        : id_(id)
        , a_(a)
        , b_(b)
        , type_(type)
        , attr_(attr)
    {
    }
    int GetId() const override { return id_; }
    int GetType() const override { return type_; }
    int GetAttr() const override { return attr_; }
    Spinquill::Atom* GetAtom1() const override { return a_; }
    Spinquill::Atom* GetAtom2() const override { return b_; }
    int GetAtomId1() const override { return a_->GetId(); }
    int GetAtomId2() const override { return b_->GetId(); }

private:
    int id_;
    TestAtom *a_, *b_;
    int type_, attr_;
};

class TestMolecule : public Spinquill::Molecule {
public:
    // Adds an atom; ids count from 1 in the order of adding unless one is given.
    int Atom(const std::string& type, double x = 0.0, double y = 0.0, double charge = 0.0, int id = 0)
    {
        if (id == 0)
            id = static_cast<int>(atoms_.size()) + 1;
        atoms_.push_back(std::make_unique<TestAtom>(id, type, x, y, charge));
        return id;
    }
    int Atom3(const std::string& type, double x, double y, double z)
    {
        const int id = Atom(type, x, y);
        ById(id)->z_ = z;
        return id;
    }
    TestAtom* ById(int id) const
    {
        for (const auto& atom : atoms_)
            if (atom->GetId() == id)
                return atom.get();
        return nullptr;
    }
    void Bond(int id1, int id2, int type = 1, int attr = 0)
    {
        TestAtom* a = ById(id1);
        TestAtom* b = ById(id2);
        bonds_.push_back(std::make_unique<TestBond>(static_cast<int>(bonds_.size()) + 1, a, b, type, attr));
        a->bonds.insert(bonds_.back().get());
        b->bonds.insert(bonds_.back().get());
    }
    std::set<Spinquill::Atom*, Spinquill::PtrIsLess> GetAtoms() const override
    {
        std::set<Spinquill::Atom*, Spinquill::PtrIsLess> out;
        for (const auto& atom : atoms_)
            out.insert(atom.get());
        return out;
    }
    std::set<Spinquill::Bond*, Spinquill::PtrIsLess> GetBonds() const override
    {
        std::set<Spinquill::Bond*, Spinquill::PtrIsLess> out;
        for (const auto& bond : bonds_)
            out.insert(bond.get());
        return out;
    }
    const std::vector<Spinquill::SproutedAtom>& GetSproutedAtoms() const override { return sprouted_; }
    std::vector<Spinquill::SproutedAtom>& GetSproutedAtoms() override { return sprouted_; }

private:
    std::vector<std::unique_ptr<TestAtom>> atoms_;
    std::vector<std::unique_ptr<TestBond>> bonds_;
    std::vector<Spinquill::SproutedAtom> sprouted_;
};

// A fresh folder under the system's temporary folder, removed again at the end of the test.
class DataFolder {
public:
    DataFolder()
    {
        char pattern[] = "/tmp/nmrtestXXXXXX";
        path_ = std::filesystem::path(mkdtemp(pattern));
    }
    ~DataFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // The folder as the engine takes it: with a final "/".
    std::string Path() const { return path_.string() + "/"; }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    void Remove(const std::string& name) const { std::filesystem::remove(path_ / name); }

private:
    std::filesystem::path path_;
};

// Frees every table and puts the switches back to their start-up values.
inline void ResetEngine()
{
    auto& resources = Spinquill::ResourceManager::GetInstance();
    resources.ReleaseData();
    resources.loaded = false;
    resources.dataFolder.clear();
    resources.solventSet = 0;
    resources.useSystemData = true;
    resources.useUserData = false;
    resources.frequency = 0.0;
    Spinquill::TempResourceManager::DeletePointers();
    Spinquill::CipherKeys::Get().Clear();
    Spinquill::Stages() = Spinquill::BuiltInStages();
}

}  // namespace nmrtest
